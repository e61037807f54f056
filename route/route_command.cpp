/*
 * Turns a voyage file into a route file, a route file into a voyage file, or lists the legs of a
 * voyage that cross land. voyroute_run sorts the arguments and hands them to one command function.
 * Export and import do their checks first and write their file last, so a refusal met on the way
 * leaves the target as it was. A refusal is thrown as a Stop from wherever it arises, and
 * voyroute_run alone turns it into one line on err and an exit status. Text from file names and
 * voyages is escaped by shown before it goes to a stream, so it cannot steer the terminal.
 */
#include "route/route_command.h"

#include "platform/paths.h"
#include "platform/platform.h"
#include "route/route_export.h"
#include "route/route_import.h"
#include "sailing/land_check.h"
#include "setup/setup_record.h"
#include "voyagefile/voyage_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

const char *const voyroute_usage =
    "Usage: voyroute export VOYAGE.DAT ROUTE.rtz|ROUTE.gpx [--format rtz|gpx] [--force]\n"
    "       voyroute import ROUTE.rtz|ROUTE.gpx NAME [--force]\n"
    "       voyroute check VOYAGE.DAT\n"
    "       voyroute --help\n"
    "\n"
    "export  writes the voyage file as an RTZ 1.1 route (ECDIS) or a GPX 1.1 route\n"
    "        (chart plotters); the format follows the extension unless --format names\n"
    "        it. The vessel name comes from VOYALOG.PRM beside the voyage's folder.\n"
    "import  reads an RTZ 1.0, 1.1 or 1.2 route or a GPX 1.1 route (or its single\n"
    "        track) and writes the voyage file NAME.DAT in the waypoint folder of\n"
    "        VOYALOG.PRM in the current folder, ready to load in voyalog.\n"
    "check   prints every leg of the voyage file that crosses land (GSHHG world\n"
    "        coastline); exit status 1 when one does. Export warns of them too.\n"
    "--force replaces a file that exists; without it an existing file is kept.\n";

namespace {

// The length of the UTF-8 character at text[i], 0 when the bytes there are none.
size_t utf8_length(const std::string &text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Bytes 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only begin an overlong
    // form, and 0xF5 upward would lie beyond U+10FFFF, so none of them can lead.
    const size_t length = lead < 0x80   ? 1
                          : lead < 0xC2 ? 0
                          : lead < 0xE0 ? 2
                          : lead < 0xF0 ? 3
                          : lead < 0xF5 ? 4
                                        : 0;
    // A character cut off by the end of the text counts as none; this also keeps the loop below
    // inside the string.
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

std::string escaped_byte(unsigned char c, const char *form) {
    char code[8];
    std::snprintf(code, sizeof code, form, c);
    return code;
}

// A line as a terminal may show it: a control character (a byte below 0x20, DEL,
// a C1 control U+0080-U+009F) as \xHH or \u00HH, a byte that is no UTF-8 as
// \xHH, every other character as it is.
std::string shown(const std::string &text) {
    std::string line;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = utf8_length(text, i);
        const auto second = length == 2 ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (length == 0 || c < 0x20 || c == 0x7F)
            line += escaped_byte(c, "\\x%02X");
        else if (c == 0xC2 && second < 0xA0)
            line += escaped_byte(second, "\\u00%02X");
        else
            line += text.substr(i, length);
        // A byte that begins no character has length 0; stepping over at least one byte keeps the
        // loop from standing still on it.
        i += std::max<size_t>(length, 1);
    }
    return line;
}

// A line voyroute writes on out or err: "voyroute: ", then the line as shown() gives it.
void say(std::ostream &to, const std::string &line) {
    to << "voyroute: " << shown(line) << "\n";
}

// A refusal of the run: its message, and 1 (refused) or 2 (unusable arguments).
struct Stop {
    std::string message;
    int status = 1;
};

// The first of the words is the command itself, so the commands count it: check wants 2 words,
// export and import want 3.
struct Arguments {
    std::vector<std::string> words;
    std::string format;
    bool force = false;
    bool help = false;
};

// Options may stand before, between or after the words, and a later --format replaces an earlier
// one.
Arguments arguments_of(const std::vector<std::string> &args) {
    Arguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // The order of these tests matters. A --format that comes last has no value to take, so it
        // falls through to the unknown option refusal. A lone "-" is too short for that test and
        // counts as a word.
        if (arg == "--help" || arg == "-h")
            parsed.help = true;
        else if (arg == "--force")
            parsed.force = true;
        else if (arg == "--format" && i + 1 < args.size())
            parsed.format = args[++i];
        else if (arg.rfind("--format=", 0) == 0)
            parsed.format = arg.substr(9);
        else if (arg.size() > 1 && arg[0] == '-')
            throw Stop{"unknown option " + arg + " (voyroute --help shows the usage)", 2};
        else
            parsed.words.push_back(arg);
    }
    return parsed;
}

// The --format value wins over the extension. Both are compared in capitals, and the extension
// keeps its dot: route.Gpx gives ".GPX". An empty --format= counts as not given.
RouteFormat format_of(const Arguments &args, const std::string &path) {
    std::string format = args.format;
    if (format.empty()) format = std::filesystem::path(path).extension().string();
    format = upper_case(format);
    if (format == "RTZ" || format == ".RTZ") return RouteFormat::rtz;
    if (format == "GPX" || format == ".GPX") return RouteFormat::gpx;
    throw Stop{args.format.empty() ? path + ": cannot tell the format; name it .rtz or .gpx, "
                                            "or give --format rtz|gpx"
                                   : "unknown format " + args.format + " (rtz or gpx)",
               2};
}

std::string read_or_stop(const std::string &path, size_t limit) {
    auto text = platform::backend->read_file_head(path, limit);
    if (!text) throw Stop{path + ": cannot be read (no such file, or no plain file)"};
    return *text;
}

// Shared by the early check and by the write itself, so both refusals read the same.
std::string exists_message(const std::string &path) {
    return path + " exists; give --force to replace it";
}

// Lets import refuse before it reads the route. It does not replace the keep_existing mode of the
// write, which still catches a file that appears in between.
void stop_if_kept(const std::string &path, bool exists, bool force) {
    if (exists && !force) throw Stop{exists_message(path)};
}

// Writes a file that voyroute makes; without force anything at path (a dangling
// link too) is kept, with force only a regular file (or the one a link names) is
// replaced. Stops with the reason when nothing was written.
void write_or_stop(const std::string &path, bool force,
                   const std::function<platform::WriteResult(platform::WriteMode)> &write) {
    // The failed result leaves the switch for the general message at the end; the other results
    // return or throw right here.
    switch (write(force ? platform::WriteMode::replace : platform::WriteMode::keep_existing)) {
    case platform::WriteResult::written: return;
    case platform::WriteResult::exists: throw Stop{exists_message(path)};
    case platform::WriteResult::not_a_file:
        throw Stop{path + " is no regular file (a folder, device, FIFO, socket, or a link to none "
                          "of them); it is never replaced"};
    case platform::WriteResult::in_use:
        throw Stop{path + " is being written by another program; nothing written, try again"};
    case platform::WriteResult::failed: break;
    }
    throw Stop{path + ": cannot be written"};
}

// VOYALOG.PRM beside the voyage's drive folder: C/ATLANTIC.DAT looks in ./.
std::string vessel_name(const std::string &voyage_path) {
    std::filesystem::path folder = std::filesystem::path(voyage_path).parent_path();
    if (folder.empty()) folder = ".";
    // The path is shortened as text: C/ATLANTIC.DAT gives C/../VOYALOG.PRM and then VOYALOG.PRM,
    // while a bare ATLANTIC.DAT looks in the parent of the current folder.
    const auto prm = (folder / ".." / setup_file_name).lexically_normal().string();
    auto text = platform::backend->read_file_head(prm, max_voyage_file_size);
    // The vessel name is optional in a route, so a setup file that is missing or cannot be parsed
    // gives an empty name and does not stop the export.
    if (!text) return "";
    auto record = parse_setup(*text);
    return record ? record->ship_name : "";
}

// The check command comes through here too, so it refuses the same voyages as export and the land
// search gets only positions in range and at least one leg. The refusal text begins with "is" or
// the waypoint, which is why it can follow the path directly.
VoyageData voyage_to_export(const std::string &path) {
    auto data = parse_voyage(read_or_stop(path, max_voyage_file_size));
    if (!data) throw Stop{path + ": is no voyage file (damaged or of another kind)"};
    if (const std::string refusal = export_refusal(*data); !refusal.empty())
        throw Stop{path + ": " + refusal};
    return *data;
}

// Every leg that crosses land, one line each on err under prefix (control
// characters shown escaped); nullopt without coastline data.
std::optional<size_t> report_land_legs(const VoyageData &voyage, const std::string &prefix,
                                       std::ostream &err) {
    const platform::Coastline *coast = platform::backend->coastline();
    // Missing data must stay distinct from 0 crossings: check refuses the run for it, export only
    // says so and goes on.
    if (!coast) return std::nullopt;
    auto legs = land_legs(*coast, voyage.points, voyage.header.wp_count);
    for (const LandLeg &leg : legs) err << shown(prefix + land_note(leg.leg, leg.near)) << "\n";
    return legs.size();
}

// The crossing legs are the result here, so they go to out, where export sends them to err as
// warnings. Status 1 means a leg crosses land; missing coastline data gives 2, so a script can
// tell the two apart.
int check_command(const Arguments &args, std::ostream &out, std::ostream &) {
    if (args.words.size() != 2) throw Stop{"check needs a voyage file", 2};
    const std::string &path = args.words[1];
    auto crossings = report_land_legs(voyage_to_export(path), path + ": ", out);
    if (!crossings) throw Stop{std::string(no_coastline_data), 2};
    if (*crossings == 0) out << shown(path) << ": no leg crosses land\n";
    return *crossings == 0 ? 0 : 1;
}

int export_command(const Arguments &args, std::ostream &out, std::ostream &err) {
    if (args.words.size() != 3) throw Stop{"export needs a voyage file and a route file", 2};
    const std::string &voyage_path = args.words[1], &route_path = args.words[2];
    // Settled before a file is read, so an unusable format gives status 2 even when the voyage
    // file is missing as well.
    const RouteFormat format = format_of(args, route_path);
    // The members are filled from left to right, so a voyage that is refused stops the run before
    // the setup file is looked for.
    RouteSource source{voyage_to_export(voyage_path),
                       std::filesystem::path(voyage_path).stem().string(), vessel_name(voyage_path),
                       platform::backend->now()};
    const ExportedRoute route = export_route(source, format);
    // The lines of report_land_legs do not pass through say, so the program name is part of the
    // prefix. Crossings are warnings only and the export continues.
    if (!report_land_legs(source.voyage, "voyroute: " + voyage_path + ": warning: ", err))
        say(err, no_coastline_data);
    write_or_stop(route_path, args.force, [&](platform::WriteMode mode) {
        return platform::backend->write_file(route_path, route.xml, mode);
    });
    // Said only after the write has succeeded; a refused export does not speak of legs it never
    // wrote.
    if (route.coastal_legs)
        say(err, voyage_path + ": note: RTZ cannot hold the typed distance of a coastal leg; "
                               "coastal legs are written as Loxodrome legs");
    say(out,
        "wrote " + route_path + " (" + std::to_string(source.voyage.points.size()) + " waypoints)");
    return 0;
}

// The name part NAME.DAT is saved under, by the rules of the load and save screens.
std::string voyage_name(const std::string &answer) {
    // The name is an argument, so its refusals carry status 2, unlike those about the content of a
    // file.
    const std::string name = file_name_answer(answer);
    if (name.empty()) throw Stop{"the voyage file name is empty", 2};
    if (name.size() > voyage_name_width)
        throw Stop{name + ": a voyage file name has at most 8 characters", 2};
    if (!is_voyage_name(name))
        throw Stop{name + ": is no name voyalog saves under (ASCII, no blank at either end, "
                          "no \".\" first, none of / \\ : * ? , \" ..)",
                   2};
    return name;
}

// File names are compared in capitals, so atlantic.dat counts as ATLANTIC.DAT. The name passed in
// is not converted and must already be in capitals. A folder that cannot be listed is a refusal,
// not a "no".
bool voyage_file_exists(const std::string &name) {
    auto names = voyage_file_names();
    if (!names) throw Stop{"the waypoint folder " + waypoint_folder() + " cannot be listed"};
    for (const std::string &file : *names)
        if (upper_case(file) == name + ".DAT") return true;
    return false;
}

int import_command(const Arguments &args, std::ostream &out, std::ostream &err) {
    if (args.words.size() != 3) throw Stop{"import needs a route file and a voyage name", 2};
    const std::string &route_path = args.words[1];
    const std::string name = voyage_name(args.words[2]);
    // The setup must be read before waypoint_folder is asked, as the folder comes from it; both
    // the target and the search for an existing file depend on that folder.
    switch (read_setup_state()) {
    case SetupFileState::read: break;
    case SetupFileState::missing:
        throw Stop{std::string(setup_file_name) + ": cannot be read here"};
    case SetupFileState::empty:
    case SetupFileState::damaged:
        throw Stop{std::string(setup_file_name) +
                   ": is empty or damaged; voyalog started here fills it in anew"};
    }
    if (waypoint_folder().empty())
        throw Stop{std::string(setup_file_name) + ": the waypoint drive is no drive letter"};
    // This path serves the messages; the write below goes by the bare name.
    const std::string target = waypoint_folder() + "/" + name + ".DAT";
    stop_if_kept(target, voyage_file_exists(name), args.force);
    ImportedRoute route = read_route(read_or_stop(route_path, max_route_file_size));
    if (!route.voyage) throw Stop{route_path + ": " + route.error};
    // Known only once the route is read. voyage_name has already limited the name to 8 characters,
    // so "shorter than 8" is all that is left to refuse. points[0] exists because read_route gives
    // no voyage with fewer than 2 points.
    if (!route.voyage->points[0].fixed_time.empty() && name.size() < 8)
        throw Stop{name + ": the route has a departure time, so the voyage is a working file "
                          "and needs a name of exactly 8 characters"};
    // The imported voyage has only positions, labels, tracks, speeds and perhaps a departure; what
    // is computed from them is filled in before the text is formatted.
    const VoyageData voyage = complete_voyage(*route.voyage);
    write_or_stop(target, args.force, [&](platform::WriteMode mode) {
        return write_voyage_text(name, format_voyage(voyage), mode);
    });
    for (const std::string &note : route.notes) say(err, route_path + ": note: " + note);
    say(out, "wrote " + target + " (" + std::to_string(voyage.points.size()) + " waypoints)");
    return 0;
}

} // namespace

// The arguments are sorted before --help is answered, so "export --help" prints the usage but an
// unknown option beside --help is still refused. Only Stop is caught; other exceptions pass on to
// the caller.
int voyroute_run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
    try {
        const Arguments parsed = arguments_of(args);
        if (parsed.help) {
            out << voyroute_usage;
            return 0;
        }
        if (!parsed.words.empty() && parsed.words[0] == "export")
            return export_command(parsed, out, err);
        if (!parsed.words.empty() && parsed.words[0] == "import")
            return import_command(parsed, out, err);
        if (!parsed.words.empty() && parsed.words[0] == "check")
            return check_command(parsed, out, err);
        throw Stop{"say export, import or check (voyroute --help shows the usage)", 2};
    } catch (const Stop &stop) {
        say(err, stop.message);
        return stop.status;
    }
}
