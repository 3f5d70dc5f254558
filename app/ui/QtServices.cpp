/*
 * Qt implementations of the program's dialog and shell services. Each dialog is parented to the
 * active window, runs modally, and maps Qt's result back to the service's own types. A cancelled
 * input or an empty file name comes back as no value.
 */
#include "QtServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QUrl>

namespace qnr {

namespace {

// Maps the service's default answer to its standard button. The final return is reached only for a
// value outside the four cases.
QMessageBox::StandardButton toButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

Answer QtDialogs::message(const QString& text, const QString& caption, MessageIcon icon, MessageButtons buttons,
                          Answer defaultAnswer)
{
    QMessageBox box(QApplication::activeWindow());
    // Messages break lines with CR or CR LF, as the program has always written them.
    QString shown = text;
    // CR LF is replaced first, so the lone-CR pass after it does not turn each CR LF into two line
    // breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(caption);
    switch (icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // If the default answer's button is not in the set, such as Yes with OkCancel, there is no
    // shown button to make default.
    box.setDefaultButton(toButton(defaultAnswer));
    // Wide enough for the caption: window managers cut a caption to "..." rather
    // than widen a box, and the texts need a little air at their edges.
    QFont captionFont = box.font();
    captionFont.setBold(true);
    // The bold caption width plus 140 pixels of air: a 200-pixel caption asks for a 340-pixel
    // spacer.
    const int captionWidth = QFontMetrics(captionFont).horizontalAdvance(caption) + 140;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->setContentsMargins(18, 14, 18, 12);
        // The spacer goes in a new row under the box's own items and spans every column, so it
        // sets a minimum width without moving them. A box without a grid layout gets neither the
        // margins nor the spacer.
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Any other result, Ok included, counts as Ok, except under YesNo, where it counts as No.
        return buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled dialog gives no value, but an accepted empty text is still returned as an empty
    // string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& filter, const QString& startFolder)
{
    const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder, filter);
    // The file dialog gives an empty name when cancelled, and that becomes no value.
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtDialogs::saveFile(const QString& title, const QString& filter, const QString& suggestedFile)
{
    const QString file = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, suggestedFile, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

bool DesktopShell::open(const QString& fileOrAddress)
{
    // A plain path becomes a file URL and text with a scheme stays an address, so one call serves
    // both.
    const QUrl url = QUrl::fromUserInput(fileOrAddress, QString(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

bool QtDialogs::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopShell::openFolder(const QString& folder)
{
    // Only an existing directory is opened; a file or a missing path gives false without involving
    // the desktop.
    if (!QFileInfo(folder).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace qnr
