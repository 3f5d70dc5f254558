#pragma once

#include <WorkProgress.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

namespace qnr {

// The link between work running on a pool thread and the window waiting for it:
// the work reports its steps and reads whether it should stop; the window hears
// of the steps on its own thread, at most one report waiting at a time.
class TaskLink : public WorkProgress {
public:
    explicit TaskLink(QObject* owner, std::function<void(int, int, const QString&)> onStep)
        : m_owner(owner)
        , m_onStep(std::move(onStep))
    {
    }
    void step(int done, int total, const QString& what) override;
    bool cancelled() const override { return m_cancelled.load(); }
    void cancel() { m_cancelled = true; }

private:
    QPointer<QObject> m_owner;
    std::function<void(int, int, const QString&)> m_onStep;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_lock;
    int m_done = 0;
    int m_total = 0;
    QString m_what;
    bool m_posted = false;
};

// Runs `work` on the thread pool, away from the window's thread, which stays free
// to paint and answer. `done` runs on `owner`'s thread with the result, unless the
// owner is gone by then: a window that was closed drops what it asked for, as a
// guarded continuation does. Steps reach `onStep` on the owner's thread too. The
// returned link cancels.
template <typename T>
std::shared_ptr<TaskLink> runInBackground(QObject* owner, std::function<T(WorkProgress&)> work,
                                          std::function<void(T)> done,
                                          std::function<void(int, int, const QString&)> onStep = {})
{
    auto link = std::make_shared<TaskLink>(owner, std::move(onStep));
    // A window that goes away stops what it asked for.
    QObject::connect(owner, &QObject::destroyed, [link] { link->cancel(); });
    QPointer<QObject> guard(owner);
    QThreadPool::globalInstance()->start([link, guard, work = std::move(work), done = std::move(done)]() mutable {
        auto result = std::make_shared<T>(work(*link));
        if (!guard)
            return;
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, result, done = std::move(done)]() mutable {
                if (guard)
                    done(std::move(*result));
            },
            Qt::QueuedConnection);
    });
    return link;
}

} // namespace qnr
