/*
 * Shows a window's background work and locks the window while it runs. begin clears the stop flag,
 * disables the window's buttons, line edits, combo boxes and item views (never Cancel), remembers
 * where the keyboard focus was, sets a busy cursor and shows the bar with moving progress.
 * showStep updates the text and range only while a link to running work exists, and stop asks that
 * link to cancel once. end drops the link, enables again only what begin disabled, puts the focus
 * back, resets the bar, hides it and emits finished. In run, end comes before the result callback,
 * so that callback finds the window unlocked and may start the next step.
 */
#include "TaskBar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace qnr {

TaskBar::TaskBar(QWidget* window, QProgressBar* progress)
    : QWidget(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("taskBar"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("taskText"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("taskCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &TaskBar::stop);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text, 1);
    // A progress bar passed in by the window is not added to this layout; it stays where the
    // window put it.
    if (progress) {
        m_bar = progress;
    } else {
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("taskProgress"));
        layout->addWidget(m_bar, 1);
    }
    layout->addWidget(m_cancel);
    // Escape stops the work: the window's Escape (closeOnEscape) asks the bar first.
    hide();
}

void TaskBar::begin(const QString& what, bool stoppable)
{
    // Cleared here so stopped() speaks only of the work that begins now.
    m_stopped = false;
    m_text->setText(what);
    // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a value.
    m_bar->setRange(0, 0); // moving until the work says how far it is
    m_bar->setValue(0);
    m_cancel->setVisible(stoppable);
    m_cancel->setEnabled(true);
    // Nothing of the window starts other work meanwhile; only Cancel stays.
    if (m_disabled.isEmpty()) {
        m_focus = m_window->focusWidget();
        for (QWidget* w : m_window->findChildren<QWidget*>()) {
            // Widgets that are already disabled are skipped, so end does not enable anything that
            // was off before the work began.
            if (w == m_cancel || !w->isEnabled())
                continue;
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QAbstractItemView*>(w)) {
                w->setEnabled(false);
                m_disabled << w;
            }
        }
    }
    m_window->setCursor(Qt::BusyCursor);
    show();
    // Cancel is then the only enabled command, so the keys go to it.
    if (stoppable)
        m_cancel->setFocus();
}

void TaskBar::end()
{
    // With the link gone, busy() turns false and late progress reports are ignored.
    m_link.reset();
    for (const QPointer<QWidget>& w : std::as_const(m_disabled))
        if (w)
            w->setEnabled(true);
    m_disabled.clear();
    // The keys go back where they were (a search box, a list) unless the user has
    // gone elsewhere meanwhile.
    QWidget* now = QApplication::focusWidget();
    // Focus returns only if the widget still exists, can take focus, and the focus is nowhere or
    // still inside this window.
    if (m_focus && m_focus->isEnabled() && m_focus->isVisible() && (!now || m_window->isAncestorOf(now)))
        m_focus->setFocus(Qt::OtherFocusReason);
    m_focus = nullptr;
    m_window->unsetCursor();
    // A determinate range again, so a bar shared with the window stops spinning.
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    hide();
    Q_EMIT finished();
}

void TaskBar::showStep(int step, int total, const QString& text)
{
    // No link means no work is running, so the report is dropped.
    if (!m_link)
        return;
    // After stop, the "Stopping…" text stays instead of the work's own messages.
    if (!text.isEmpty() && !m_stopped)
        m_text->setText(text);
    // A total of zero or less keeps the current range; a step past the total is clamped, so step
    // 120 of 100 shows 100.
    if (total > 0) {
        m_bar->setRange(0, total);
        m_bar->setValue(std::min(step, total));
    }
}

bool TaskBar::stoppable() const
{
    // isVisible is true only while the bar itself is shown too, so this reads false once end has
    // hidden the bar.
    return m_cancel->isVisible();
}

void TaskBar::stop()
{
    // Without running work, or after a first press, nothing more happens.
    if (!m_link || m_stopped)
        return;
    m_stopped = true;
    m_link->cancel();
    // Disabled so the request cannot be repeated while the work winds down.
    m_cancel->setEnabled(false);
    m_text->setText(QStringLiteral("Stopping…"));
}

} // namespace qnr
