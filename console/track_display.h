// What the key waits and the clock setting ask of the track status display,
// which lives in a layer above them. Start-up installs the display; until then
// (and in a program without it) nothing is drawn or tracked.
#pragma once

class TrackDisplay {
  public:
    // Redraws the track status in the lower rows (the menus' key wait, once per
    // change of the clock's minute while auto-track is on).
    virtual void redraw() = 0;
    // Starts the tracking of the slow-down plan's engine orders: the DR
    // position, the next engine order, order_time and order_shown.
    virtual void start_order_tracking() = 0;

  protected:
    ~TrackDisplay() = default;
};

// The display installed, or nullptr.
TrackDisplay *track_display();
void install_track_display(TrackDisplay *display);
