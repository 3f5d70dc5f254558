/*
 * Records every dialog call in public lists and answers from queues filled beforehand by the test.
 * When a queue is empty it falls back to the caller's default answer, or to no value.
 */
#include "FakeServices.h"

namespace qnr::test {

Answer FakeDialogs::message(const QString& text, const QString& caption, MessageIcon icon, MessageButtons buttons,
                            Answer defaultAnswer)
{
    // Recorded before whileShown runs and before an answer is taken, so the callback already sees
    // this message.
    messages.append({text, caption, icon, buttons, defaultAnswer});
    if (whileShown)
        whileShown();
    // Queued answers are used in order; three Ok answers then Yes cover four messages, and later
    // messages get their default answer.
    return m_answers.isEmpty() ? defaultAnswer : m_answers.dequeue();
}

std::optional<QString> FakeDialogs::input(const QString& prompt, const QString& title, const QString&)
{
    inputPrompts << prompt;
    Q_UNUSED(title);
    return m_inputs.isEmpty() ? std::nullopt : m_inputs.dequeue();
}

std::optional<QString> FakeDialogs::openFile(const QString& title, const QString& filter, const QString&)
{
    fileDialogTitles << title;
    fileDialogFilters << filter;
    return m_files.isEmpty() ? std::nullopt : m_files.dequeue();
}

std::optional<QString> FakeDialogs::saveFile(const QString& title, const QString& filter, const QString&)
{
    fileDialogTitles << title;
    fileDialogFilters << filter;
    return m_saveFiles.isEmpty() ? std::nullopt : m_saveFiles.dequeue();
}

bool FakeDialogs::choosePrinter(QPrinter&)
{
    // Counts the calls; the printer is left untouched and the result is acceptPrinter.
    ++printerDialogs;
    return acceptPrinter;
}

QStringList FakeDialogs::messageTexts() const
{
    QStringList texts;
    for (const MessageCall& call : messages)
        texts << call.text;
    return texts;
}

void FakeDialogs::clear()
{
    // Only messages, input prompts and file dialog titles are emptied. Queued answers, file
    // filters and printerDialogs are kept.
    messages.clear();
    inputPrompts.clear();
    fileDialogTitles.clear();
}

} // namespace qnr::test
