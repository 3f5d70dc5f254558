#include "BackgroundTask.h"

namespace qnr {

void TaskLink::step(int done, int total, const QString& what)
{
    {
        std::lock_guard guard(m_lock);
        m_done = done;
        m_total = total;
        m_what = what;
        if (m_posted || !m_onStep)
            return; // the window has not taken the last one yet: it gets this one with it
        m_posted = true;
    }
    QPointer<QObject> owner = m_owner;
    if (!owner)
        return;
    QMetaObject::invokeMethod(
        owner.data(),
        [this, owner] {
            int done = 0, total = 0;
            QString what;
            {
                std::lock_guard guard(m_lock);
                done = m_done;
                total = m_total;
                what = m_what;
                m_posted = false;
            }
            if (owner)
                m_onStep(done, total, what);
        },
        Qt::QueuedConnection);
}

} // namespace qnr
