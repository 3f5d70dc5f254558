/*
 * Builds the three-page CMR consignment note editor and prints it. Each CmrPage draws its page
 * picture scaled into the widget and places one editor per field of that page over the picture,
 * moving and resizing the editors on every resize. collect() and show() copy the editors to and
 * from a CmrNote by field name. frmCMR1 stacks the three pages, moves between them with Back and
 * Next, and gathers a note from all of them for printing, preview and PDF. A note filled from a
 * document keeps that document's id, and only then does a successful print or save mark the
 * document and emit cmrPrinted.
 */
#include "frmCMR1.h"

#include <Forms.h>
#include <SafeSave.h>
#include <WorkingWindow.h>

#include <QDateTimeEdit>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTableWidget>

namespace qnr::documents {

namespace {

// Base colour of the focused line or text box; BkColor sets every other one to white.
const QColor kFocusColour(255, 255, 192); // 12648447
// The number of rows a grid field starts with; show() never makes a grid smaller than this, so a
// note with 3 rows still gets 14 and one with 20 gets 20.
constexpr int kGridRows = 14;

} // namespace

// The renderer is a child of this page, so it lives as long as the page does.
CmrPage::CmrPage(int page, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
    , m_form(new QSvgRenderer(cmrPageSvg(page), this))
{
    setObjectName(QStringLiteral("CmrPage%1").arg(page));
    setMinimumSize(560, 300);
    // Only the fields of this page get an editor, stored in m_fields under the field name;
    // resizeEvent, collect and show reach the editors through that key.
    for (const CmrField& f : cmrFields()) {
        if (f.page != page)
            continue;
        QWidget* w = nullptr;
        switch (f.kind) {
        case CmrFieldKind::Line:
            w = makeLineEdit(this, f.name);
            break;
        case CmrFieldKind::Text:
            w = makeTextBox(this, f.name);
            break;
        case CmrFieldKind::Date: {
            auto* date = new DatePicker(this, f.name);
            date->setDate(QDate::currentDate());
            w = date;
            break;
        }
        case CmrFieldKind::Grid: {
            auto* grid = new QTableWidget(kGridRows, int(f.columns.size()), this);
            grid->setObjectName(f.name);
            grid->setHorizontalHeaderLabels(f.columns);
            grid->verticalHeader()->hide();
            grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            w = grid;
            break;
        }
        }
        w->setToolTip(f.hint);
        m_fields.insert(f.name, w);
    }
}

QRectF CmrPage::formArea() const
{
    // Takes the smaller of the two ratios so the whole picture fits and keeps its proportions: if
    // the widget is 2 times the page width and 1.5 times its height, scale is 1.5, the picture
    // fills the height and the leftover width is split evenly on both sides.
    const double scale = std::min(width() / kCmrPageWidth, height() / kCmrPageHeight);
    const QSizeF size(kCmrPageWidth * scale, kCmrPageHeight * scale);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void CmrPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The window colour is painted first because the picture does not cover the margins that
    // formArea leaves.
    painter.fillRect(rect(), palette().window());
    m_form->render(&painter, formArea());
}

void CmrPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRectF area = formArea();
    const double scale = area.width() / kCmrPageWidth;
    // The type scales with the picture but never goes below 9 pixels: at scale 0.5 it would be 6
    // and is raised to 9, and at scale 1.5 it is 18.
    QFont small = font();
    small.setPixelSize(std::max(9, int(12 * scale)));
    for (const CmrField& f : cmrFields()) {
        if (f.page != m_page)
            continue;
        QWidget* w = m_fields.value(f.name);
        // Field rectangles are in page units; each one is scaled by the same factor as the picture
        // and offset by the picture's top-left corner, so the editors stay over their boxes at any
        // size.
        const QRectF r(area.left() + f.rect.left() * scale, area.top() + f.rect.top() * scale, f.rect.width() * scale,
                       f.rect.height() * scale);
        w->setFont(small);
        w->setGeometry(r.toAlignedRect());
    }
}

void CmrPage::collect(CmrNote& note) const
{
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        // The editor's type decides how its value is read; dates are written as dd/MM/yyyy, the
        // same format that show() parses back.
        if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            note.texts.insert(it.key(), line->text());
        else if (auto* text = qobject_cast<QPlainTextEdit*>(it.value()))
            note.texts.insert(it.key(), text->toPlainText());
        else if (auto* date = qobject_cast<QDateTimeEdit*>(it.value()))
            note.texts.insert(it.key(), date->date().toString(QStringLiteral("dd/MM/yyyy")));
        else if (auto* grid = qobject_cast<QTableWidget*>(it.value())) {
            QList<QStringList> rows;
            for (int r = 0; r < grid->rowCount(); ++r) {
                QStringList cells;
                bool any = false;
                for (int c = 0; c < grid->columnCount(); ++c) {
                    const QTableWidgetItem* item = grid->item(r, c);
                    cells << (item ? item->text() : QString());
                    // A row counts only if some cell has text, and empty rows are dropped, so a
                    // gap closes up when the note is shown again: rows 1 and 3 filled come back as
                    // rows 1 and 2.
                    any |= !cells.back().isEmpty();
                }
                if (any)
                    rows << cells;
            }
            note.grids.insert(it.key(), rows);
        }
    }
}

void CmrPage::show(const CmrNote& note)
{
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        // A field missing from the note gives an empty text, which clears line and text boxes.
        const QString text = note.texts.value(it.key());
        if (auto* line = qobject_cast<QLineEdit*>(it.value())) {
            line->setText(text);
            line->setCursorPosition(0);
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(it.value())) {
            box->setPlainText(text);
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(it.value())) {
            const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
            // An empty or badly formed date leaves the picker's date as it was instead of clearing
            // it.
            if (d.isValid())
                date->setDate(d);
        } else if (auto* grid = qobject_cast<QTableWidget*>(it.value())) {
            const QList<QStringList> rows = note.grids.value(it.key());
            // Old contents are removed before the new rows go in; clearContents keeps the header
            // labels.
            grid->clearContents();
            grid->setRowCount(std::max(kGridRows, int(rows.size())));
            // Cells past the grid's column count are dropped.
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size() && c < grid->columnCount(); ++c)
                    grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
        }
    }
}

frmCMR2::frmCMR2(QWidget* parent)
    : CmrPage(2, parent)
{
    setObjectName(QStringLiteral("frmCMR2"));
    setWindowTitle(QStringLiteral("CMR Form 2"));
}

fmrCMR3::fmrCMR3(QWidget* parent)
    : CmrPage(3, parent)
{
    setObjectName(QStringLiteral("fmrCMR3"));
    setWindowTitle(QStringLiteral("CMR Form 3"));
}

// Page 1 is a plain CmrPage and pages 2 and 3 are its subclasses; the stack index is the page
// number minus one, which currentPage() and page() rely on.
frmCMR1::frmCMR1(AppContext& context, const DocumentStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmCMR1")))
    , m_store(stores.cmr)
{
    setObjectName(QStringLiteral("frmCMR1"));
    setDesignedSize(this, 17100, 9800);
    m_pages = new QStackedWidget(this);
    auto* first = new CmrPage(1, m_pages);
    first->setWindowTitle(QStringLiteral("CMR Form 1 - 8"));
    m_pages->addWidget(first);
    m_pages->addWidget(new frmCMR2(m_pages));
    m_pages->addWidget(new fmrCMR3(m_pages));

    auto* back = makeButton(this, QStringLiteral("<-- Back"), QStringLiteral("cmdBack"));
    auto* next = makeButton(this, QStringLiteral("Next -->"), QStringLiteral("cmdNext"));
    auto* preview =
        makePictureButton(this, Picture::View, QStringLiteral("Print preview"), QStringLiteral("cmdPreview"));
    auto* pdf = makePictureButton(this, Picture::Save, QStringLiteral("Save as PDF"), QStringLiteral("cmdPdf"));
    auto* print = makePictureButton(this, Picture::Print, QStringLiteral("Print"), QStringLiteral("cmdPrint"));
    connect(back, &QPushButton::clicked, this, &frmCMR1::cmdBack_Click);
    connect(next, &QPushButton::clicked, this, &frmCMR1::cmdNext_Click);
    connect(preview, &QPushButton::clicked, this, &frmCMR1::cmdPreview_Click);
    connect(pdf, &QPushButton::clicked, this, [this] { cmdPdf_Click(); });
    connect(print, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    m_document = makeLabel(this, QString(), QStringLiteral("lblDocument"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(next);
    bar->addWidget(m_document, 1);
    bar->addWidget(preview);
    bar->addWidget(pdf);
    bar->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_pages, 1);

    // Dates start at the application clock's today, which overrides the system date the pages set
    // when they were built.
    for (QDateTimeEdit* date : m_pages->findChildren<QDateTimeEdit*>())
        date->setDate(m_context.services.clock.now().date());
    // One text box at a time is pale yellow: the one with the focus.
    for (QWidget* w : m_pages->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            w->installEventFilter(this);
    // Sets the window title and the Back and Next states for the first page before any click.
    showPage(1);
}

int frmCMR1::currentPage() const
{
    return m_pages->currentIndex() + 1;
}

CmrPage* frmCMR1::page(int number) const
{
    return qobject_cast<CmrPage*>(m_pages->widget(number - 1));
}

void frmCMR1::showPage(int number)
{
    // Out-of-range numbers are clamped, so Back on page 1 or Next on page 3 stays on the same
    // page: showPage(0) shows page 1 and showPage(4) shows page 3.
    m_pages->setCurrentIndex(std::clamp(number, 1, 3) - 1);
    setWindowTitle(m_pages->currentWidget()->windowTitle());
    // The buttons are found by object name, so the names given in the constructor must stay as
    // they are.
    findChild<QPushButton*>(QStringLiteral("cmdBack"))->setEnabled(currentPage() > 1);
    findChild<QPushButton*>(QStringLiteral("cmdNext"))->setEnabled(currentPage() < 3);
}

void frmCMR1::cmdNext_Click()
{
    showPage(currentPage() + 1);
}

void frmCMR1::cmdBack_Click()
{
    showPage(currentPage() - 1);
}

bool frmCMR1::eventFilter(QObject* watched, QEvent* event)
{
    // The event still goes on to the watched widget; the filter only changes colours.
    if (event->type() == QEvent::FocusIn)
        BkColor(qobject_cast<QWidget*>(watched));
    return QWidget::eventFilter(watched, event);
}

void frmCMR1::BkColor(QWidget* focused)
{
    // Every line and text box is recoloured each time, so the box that had the focus before goes
    // back to white.
    for (QWidget* w : m_pages->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w))
            continue;
        QPalette p = w->palette();
        p.setColor(QPalette::Base, w == focused ? kFocusColour : QColor(Qt::white));
        w->setPalette(p);
    }
}

CmrNote frmCMR1::note() const
{
    CmrNote n;
    n.mvId = m_mvId;
    // All three pages write into one note, and fields are told apart only by their names.
    for (int i = 1; i <= 3; ++i)
        page(i)->collect(n);
    return n;
}

void frmCMR1::setNote(const CmrNote& note)
{
    m_mvId = note.mvId;
    for (int i = 1; i <= 3; ++i)
        page(i)->show(note);
    // A note without a document id shows no document caption.
    m_document->setText(note.mvId.isEmpty()
                            ? QString()
                            : QStringLiteral("Document ") + note.texts.value(QStringLiteral("txtDocumentsHandled")));
}

bool frmCMR1::fillFromDocument(const QString& mvId)
{
    // When the trap gives nothing back, the note on screen is left as it was and false is
    // returned.
    auto filled = m_trap.check(QStringLiteral("fillFromDocument"), m_store.fromDocument(mvId));
    if (!filled)
        return false;
    setNote(*filled);
    showPage(1);
    return true;
}

void frmCMR1::printed()
{
    // A note filled by hand has no document to mark, so printing it changes nothing in the store.
    if (m_mvId.isEmpty())
        return;
    // The signal goes out only after the store has marked the document.
    if (m_trap.check(QStringLiteral("printed"), m_store.markPrinted(m_mvId)))
        Q_EMIT cmrPrinted(m_mvId);
}

bool frmCMR1::allFitsOrGoOn()
{
    // Asked before every print, preview and PDF: if no text is cut it goes on without a question,
    // otherwise it goes on only on a Yes answer.
    const QStringList cut = cmrTextsThatDoNotFit(note());
    if (cut.isEmpty())
        return true;
    return m_context.services.dialogs.show(msg::cmrTextsCut(cut)) == Answer::Yes;
}

bool frmCMR1::cmdPrint_Click()
{
    if (!allFitsOrGoOn())
        return false;
    // Checked before the printer dialog, so a machine with no printer gets a message instead of an
    // empty choice.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        m_context.services.dialogs.show(msg::noPrinter());
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("CMR"));
    if (!m_context.services.dialogs.choosePrinter(printer))
        return false; // cancelled: nothing printed, nothing marked
    // A failed print leaves the document unmarked.
    if (!printCmr(printer, note())) {
        m_context.services.dialogs.show(msg::printFailed(printer.printerName()));
        return false;
    }
    printed();
    return true;
}

bool frmCMR1::cmdPdf_Click()
{
    if (!allFitsOrGoOn())
        return false;
    // Proposes CMR.pdf in the program folder as the file name.
    const auto file =
        m_context.services.dialogs.saveFile(QStringLiteral("Save the CMR as PDF"), QStringLiteral("PDF files (*.pdf)"),
                                            QDir(m_context.programFolder).filePath(QStringLiteral("CMR.pdf")));
    if (!file)
        return false;
    {
        // Through a ".part": an earlier CMR of that name stays unless the new one is whole.
        SafeSave save(*file);
        // If the file cannot be opened, drawn stays false and the same message as for a failed
        // commit is shown, with the save's error text.
        QIODevice* device = save.open();
        bool drawn = false;
        if (device) {
            QPdfWriter writer(device);
            writer.setResolution(300);
            writer.setTitle(QStringLiteral("CMR"));
            writer.setCreator(QStringLiteral("QuinorERP"));
            // The page is drawn by the same printCmr call as for a printer, so paper and PDF come
            // from one drawing path.
            drawn = printCmr(writer, note());
        }
        if (!drawn || !save.commit()) {
            m_context.services.dialogs.show(msg::fileNotWritten(*file, save.errorString()));
            return false;
        }
    }
    // Reached only after the commit has succeeded and the save block has closed.
    printed();
    return true;
}

void frmCMR1::cmdPreview_Click()
{
    if (!allFitsOrGoOn())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("CMR"));
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("CMR"));
    // The note is read once, before the dialog opens. The lambda refers to it, and it lives until
    // this function returns, which is after exec() has ended. Each paint request draws these same
    // values.
    const CmrNote values = note();
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&values](QPrinter* p) { printCmr(*p, values); });
    // The preview's own print button prints and accepts.
    if (dialog.exec() == QDialog::Accepted)
        printed();
}

} // namespace qnr::documents
