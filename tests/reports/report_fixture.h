// The fixture of the position report tests: the sample ship and a voyage file
// C/NAME.DAT, with no answers left from an earlier report.
#pragma once

#include "tests/support/program_test.h"
#include "tests/support/voyage_builder.h"

#include "data/voyage_store.h"
#include "menus/file_menu.h"
#include "reports/position_report.h"

#include <string>

namespace test {

class ReportTest : public ProgramTest {
  protected:
    // The sample ship, working on the voyage file name.
    void start(const std::string &name) {
        use_sample_setup();
        working_file = name;
        write("C/" + name + ".DAT", "saved");
        report_answers().pr_name_text.clear();
        report_answers().pr_remarks.clear();
    }

    // A voyage to FUNCHAL (zone 0) leaving on the 28th at 0000 at 10 knots.
    static VoyageBuilder to_funchal() {
        return VoyageBuilder().names("", "FUNCHAL").zone("0").departs("280000", "1").speed(10);
    }

    // Types script at the waypoint file menu.
    void menu(const std::string &script) {
        keys.type(script);
        run([] { waypoint_file_menu(); });
    }
};

} // namespace test
