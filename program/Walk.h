// The work before a run, under the run lock: a drop's folder walk and classification, the
// gathering of the favourites, the conversion of the favourites list. Its file work goes to a
// thread of its own while this thread handles its events, so every window answers meanwhile.
#pragma once

#include "program/Runs.h"

#include <functional>
#include <stop_token>

class Walk {
  public:
    // Takes the run lock (walks may nest, also inside a run). Exit chosen while it is held stops
    // the walk and is carried out once nothing holds the lock.
    explicit Walk(Runs& runs = ProgramRuns());
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // Runs `work` on a thread of its own and handles this thread's events until it has ended; the
    // wait pointer shows once it has taken half a second. False when the walk has been stopped
    // (before or during the work): what the work found is to be dropped. Without a thread the work
    // runs here.
    bool OffThread(const std::function<void(std::stop_token stop)>& work);

    // Exit, the session's end or the program's quitting has stopped the walk.
    bool Stopped() const;

  private:
    Runs& m_runs;
};
