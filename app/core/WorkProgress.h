#pragma once

#include <QString>

namespace qnr {

// What long work tells the one who waits for it, and how it learns to stop. Work
// that runs on another thread than the window's calls these from there.
class WorkProgress {
public:
    virtual ~WorkProgress() = default;
    // How far the work is: `done` of `total` (0: not known), and what it does now.
    virtual void step(int done, int total, const QString& what = QString()) = 0;
    // True once the user asked the work to stop; it stops at its next chance.
    virtual bool cancelled() const = 0;
};

// For work whose progress nobody watches (a benchmark, a test).
class NoProgress : public WorkProgress {
public:
    void step(int, int, const QString&) override {}
    bool cancelled() const override { return false; }
};

} // namespace qnr
