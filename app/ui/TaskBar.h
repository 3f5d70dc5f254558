#pragma once

#include "BackgroundTask.h"

#include <functional>
#include <memory>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qnr {

// A window's long work, run away from its thread: while it runs the window's
// commands are disabled, this bar says what is being done and how far it is,
// and its Cancel (or Escape) asks the work to stop. The window keeps painting
// and answering. Its result reaches the window only if the window is still
// open; a window that closes stops its work.
class TaskBar : public QWidget {
    Q_OBJECT
public:
    // Progress goes to `progress` when the window has its own bar, else to
    // this one's.
    explicit TaskBar(QWidget* window, QProgressBar* progress = nullptr);

    bool busy() const { return m_link != nullptr; }
    // True when the user stopped the work that finished last.
    bool stopped() const { return m_stopped; }
    bool stoppable() const;

    // Runs `work` on a pool thread; `done` gets its result on the window's thread.
    // `done` may start the next step.
    template <typename T>
    void run(const QString& what, std::function<T(WorkProgress&)> work, std::function<void(T)> done,
             bool stoppable = true)
    {
        begin(what, stoppable);
        m_link = runInBackground<T>(
            this, std::move(work),
            [this, done = std::move(done)](T result) {
                end();
                done(std::move(result));
            },
            [this](int step, int total, const QString& text) { showStep(step, total, text); });
    }

public Q_SLOTS:
    // Asks the running work to stop; it stops at its next chance.
    void stop();

Q_SIGNALS:
    void finished();

private:
    void begin(const QString& what, bool stoppable);
    void end();
    void showStep(int step, int total, const QString& text);

    QWidget* m_window;
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    std::shared_ptr<TaskLink> m_link;
    QList<QPointer<QWidget>> m_disabled;
    QPointer<QWidget> m_focus; // where the keys were when the work began
    bool m_stopped = false;
};

} // namespace qnr
