// voyalog: voyage planning and ship reporting on an 80x25 console.
#include "menus/startup.h"
#include "platform/coast/gshhg_coastline.h"
#include "platform/gps/gpsd_receiver.h"
#include "platform/os/os_backend.h"

int main() {
    return platform::run_on_terminal("voyalog", voyalog_run, platform::Input::terminal,
                                     platform::coast::GshhgCoastline::load_intermediate,
                                     platform::gps::GpsdReceiver::from_environment);
}
