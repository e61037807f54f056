/*
 * Turns a binned shoreline file into one edge list per bin, then answers land or sea queries from
 * a single bin. Loading reads whole arrays through netCDF calls bound at run time, checks that
 * their sizes agree, and unpacks corner levels and land edges; a failed check yields nullptr
 * instead of a partial coastline. A query starts from the known side of the nearest bin corner and
 * flips it at each edge crossed on the way to the position. Queries touch neither the file nor the
 * netCDF library.
 */
#include "platform/coast/gshhg_coastline.h"

#include "platform/shared_library.h"

#include <netcdf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

namespace platform::coast {

namespace {

// The far side of a bin on the file's 16-bit scale, so positions scaled by it compare directly
// with stored edges.
constexpr double bin_units = 65535.0;
constexpr int land_level = 1;
// Segments of the Antarctic grounding line; the ice front (the edge a ship meets)
// is taken as Antarctica's shoreline, as GMT does by default.
constexpr signed char grounding_line_flag = 2;

// The calls of libnetcdf, loaded when a coastline is first read: linked into the
// program, its libraries (HDF5, curl and theirs) would be loaded at every start.
struct NetcdfCalls {
    // decltype takes the signature from netcdf.h without using the function, so no link dependency
    // arises.
    decltype(&nc_open) open = nullptr;
    decltype(&nc_close) close = nullptr;
    decltype(&nc_inq_varid) inq_varid = nullptr;
    decltype(&nc_inq_var) inq_var = nullptr;
    decltype(&nc_inq_dimlen) inq_dimlen = nullptr;
    decltype(&nc_get_var_int) get_int = nullptr;
    decltype(&nc_get_var_short) get_short = nullptr;
    decltype(&nc_get_var_schar) get_schar = nullptr;
};

// nullptr when the library cannot be loaded (then there is no coastline).
const NetcdfCalls *netcdf() {
    // Initialised once, on first use; a failed load is remembered too and not retried.
    static const std::optional<NetcdfCalls> calls = []() -> std::optional<NetcdfCalls> {
        const SharedLibrary library(VOYALOG_NETCDF_LIBRARY);
        NetcdfCalls c;
        // All or nothing: one missing symbol gives nullopt, so callers need not test individual
        // pointers.
        if (library.bind(c.open, "nc_open") && library.bind(c.close, "nc_close") &&
            library.bind(c.inq_varid, "nc_inq_varid") && library.bind(c.inq_var, "nc_inq_var") &&
            library.bind(c.inq_dimlen, "nc_inq_dimlen") &&
            library.bind(c.get_int, "nc_get_var_int") &&
            library.bind(c.get_short, "nc_get_var_short") &&
            library.bind(c.get_schar, "nc_get_var_schar"))
            return c;
        return std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

// A netCDF file open for reading, closed when it goes out of scope.
class NetcdfFile {
  public:
    explicit NetcdfFile(const std::string &path) : nc_(netcdf()) {
        // A missing library leaves open_ false. read() uses nc_ unchecked, so is_open() must be
        // tested first.
        open_ = nc_ && nc_->open(path.c_str(), NC_NOWRITE, &id_) == NC_NOERR;
    }
    ~NetcdfFile() {
        if (open_) nc_->close(id_);
    }
    // A copy would close the same id twice.
    NetcdfFile(const NetcdfFile &) = delete;
    NetcdfFile &operator=(const NetcdfFile &) = delete;
    bool is_open() const { return open_; }

    // The whole variable name, converted to T; nullopt when it is missing.
    template <typename T> std::optional<std::vector<T>> read(const char *name) const {
        int var = 0, dims = 0, dim[NC_MAX_VAR_DIMS];
        if (nc_->inq_varid(id_, name, &var) != NC_NOERR) return std::nullopt;
        // Only one-dimensional variables pass, so even a single value must be stored as an array.
        if (nc_->inq_var(id_, var, nullptr, nullptr, &dims, dim, nullptr) != NC_NOERR || dims != 1)
            return std::nullopt;
        size_t length = 0;
        if (nc_->inq_dimlen(id_, dim[0], &length) != NC_NOERR) return std::nullopt;
        std::vector<T> values(length);
        int status = NC_NOERR;
        if constexpr (std::is_same_v<T, int>)
            status = nc_->get_int(id_, var, values.data());
        else if constexpr (std::is_same_v<T, short>)
            status = nc_->get_short(id_, var, values.data());
        else
            status = nc_->get_schar(id_, var, values.data());
        if (status != NC_NOERR) return std::nullopt;
        return values;
    }
    std::optional<int> scalar(const char *name) const {
        auto values = read<int>(name);
        if (!values || values->empty()) return std::nullopt;
        return values->front();
    }

  private:
    const NetcdfCalls *nc_;
    int id_ = 0;
    bool open_ = false;
};

// Twice the signed area of triangle abc: positive when c lies left of a to b, 0 when collinear.
// For (0,0), (1,0), (0,1) it is 1.
double orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

} // namespace

std::unique_ptr<GshhgCoastline> GshhgCoastline::load(const std::string &path) {
    NetcdfFile file(path);
    if (!file.is_open()) return nullptr;
    auto bin_minutes = file.scalar("Bin_size_in_minutes");
    auto across = file.scalar("N_bins_in_360_longitude_range");
    auto down = file.scalar("N_bins_in_180_degree_latitude_range");
    auto first_segment = file.read<int>("Id_of_first_segment_in_a_bin");
    auto node_levels = file.read<short>("Embedded_node_levels_in_a_bin");
    auto segment_count = file.read<short>("N_segments_in_a_bin");
    auto segment_info = file.read<int>("Embedded_npts_levels_exit_entry_for_a_segment");
    auto first_point = file.read<int>("Id_of_first_point_in_a_segment");
    auto ant_flag = file.read<signed char>("Embedded_ANT_flag");
    auto dx = file.read<short>("Relative_longitude_from_SW_corner_of_bin");
    auto dy = file.read<short>("Relative_latitude_from_SW_corner_of_bin");
    // A bin size of zero would make on_land divide by zero.
    if (!bin_minutes || !across || !down || !first_segment || !node_levels || !segment_count ||
        !segment_info || !first_point || !ant_flag || !dx || !dy || *bin_minutes <= 0)
        return nullptr;
    size_t bin_total = static_cast<size_t>(*across) * *down;
    if (first_segment->size() != bin_total || node_levels->size() != bin_total ||
        segment_count->size() != bin_total || first_point->size() != segment_info->size() ||
        ant_flag->size() != segment_info->size() || dx->size() != dy->size())
        return nullptr;

    auto coastline = std::unique_ptr<GshhgCoastline>(new GshhgCoastline);
    coastline->bin_minutes_ = *bin_minutes;
    coastline->bins_across_ = *across;
    coastline->bins_down_ = *down;
    coastline->bins_.resize(bin_total);
    // Offsets above 32767 arrive as negative shorts; going through unsigned short restores them,
    // so -1 becomes 65535.
    auto unit = [](short value) { return static_cast<float>(static_cast<unsigned short>(value)); };
    for (size_t b = 0; b < bin_total; ++b) {
        Bin &bin = coastline->bins_[b];
        unsigned levels = static_cast<unsigned short>((*node_levels)[b]);
        // Three bits per corner, the south-west in the highest: 513 gives levels 1, 0, 0, 1. Lakes
        // count as land here, matching the loop below, which keeps only level 1 edges.
        for (int corner = 0; corner < 4; ++corner)
            bin.corner_land[corner] = ((levels >> (9 - 3 * corner)) & 7) >= land_level;
        for (int k = 0; k < (*segment_count)[b]; ++k) {
            size_t s = static_cast<size_t>((*first_segment)[b]) + k;
            if (s >= segment_info->size()) return nullptr;
            unsigned info = static_cast<unsigned>((*segment_info)[s]);
            // Bits 6 to 8 hold the level and the bits from 9 up the point count: 5184 is 10 points
            // at level 1.
            if (((info >> 6) & 7) != land_level || (*ant_flag)[s] == grounding_line_flag) continue;
            size_t points = info >> 9;
            size_t p0 = static_cast<size_t>((*first_point)[s]);
            if (p0 + points > dx->size()) return nullptr;
            // n points make n - 1 edges, and the last is not joined to the first. Zero or one
            // point adds none.
            for (size_t p = p0 + 1; p < p0 + points; ++p)
                bin.edges.push_back(
                    {unit((*dx)[p - 1]), unit((*dy)[p - 1]), unit((*dx)[p]), unit((*dy)[p])});
        }
    }
    return coastline;
}

bool GshhgCoastline::on_land(LatLon where) const {
    double size = bin_minutes_ / 60.0;
    // Brings any longitude into 0 to below 360: -10 becomes 350. The second fmod folds back sums
    // of 360 or more.
    double lon = std::fmod(std::fmod(where.lon, 360.0) + 360.0, 360.0);
    double from_north = 90.0 - std::clamp(where.lat, -90.0, 90.0);
    int col = std::min(bins_across_ - 1, static_cast<int>(lon / size));
    // At the south pole the quotient is one past the last row, hence the min.
    int row = std::min(bins_down_ - 1, static_cast<int>(from_north / size));
    const Bin &bin = bins_[static_cast<size_t>(row) * bins_across_ + col];
    double x = (lon - col * size) / size * bin_units;
    // Rows count from the north but y from the south: with 2-degree bins, latitude 51 is 39 from
    // the north, row 19, and y is half of bin_units.
    double y = ((row + 1) * size - from_north) / size * bin_units; // from the bin's south side
    // From the nearest corner, so that the line to the position crosses few edges.
    int corner = x < bin_units / 2 ? (y < bin_units / 2 ? 0 : 3) : (y < bin_units / 2 ? 1 : 2);
    double cx = corner == 1 || corner == 2 ? bin_units : 0;
    double cy = corner >= 2 ? bin_units : 0;
    bool land = bin.corner_land[corner];
    double low_x = std::min(cx, x), high_x = std::max(cx, x);
    double low_y = std::min(cy, y), high_y = std::max(cy, y);
    // Edges whose bounding box misses that of the line cannot cross it, which spares the
    // orientation tests.
    for (const Edge &e : bin.edges) {
        if (std::max(e.x1, e.x2) < low_x || std::min(e.x1, e.x2) > high_x ||
            std::max(e.y1, e.y2) < low_y || std::min(e.y1, e.y2) > high_y)
            continue;
        // An endpoint exactly on the line counts as not positive, so two edges meeting there flip
        // the side once if the shoreline passes through, and twice or not at all if it only
        // touches.
        bool straddles = (orientation(cx, cy, x, y, e.x1, e.y1) > 0) !=
                         (orientation(cx, cy, x, y, e.x2, e.y2) > 0);
        // Without this second test, edges crossing the line's extension beyond the corner or the
        // position would count too.
        bool crosses = (orientation(e.x1, e.y1, e.x2, e.y2, cx, cy) > 0) !=
                       (orientation(e.x1, e.y1, e.x2, e.y2, x, y) > 0);
        if (straddles && crosses) land = !land;
    }
    return land;
}

} // namespace platform::coast
