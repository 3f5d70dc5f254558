/*
 * Drives the report code end to end: report paths and template errors, the renderer's paging, ink
 * and cell values, and the preview window's scrolling, zoom, painting and PDF export. Template
 * text is written into a temporary program folder, so the runner finds a report by its bare name.
 * Dialogs are faked, so messages are read back and save-file answers are queued through
 * s.fakes.dialogs. Renderer checks call print or layout before pageCount or paintPage, because
 * paging comes from a layout made for a given device. The last test checks that a refused
 * replacement leaves the earlier report view in place.
 */
#include "FakeServices.h"
#include "frmPrintings.h"
#include "PdfReader.h"
#include "ReportRenderer.h"
#include "Reports.h"
#include "ReportTemplate.h"
#include "UiDriver.h"
#include "WindowSession.h"

#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QtTest>
#include <ReportPageView.h>

using namespace qnr;
using namespace qnr::reports;

namespace {

// Tabular template shared by most tests. The header and footer are repeated on each page, the
// three columns' captions head every page, and the after part prints once after the last row.
// {{page}} and {{pages}} are filled by the renderer itself, while Header, eteria and date come
// from the report's fields.
const char* const kList = R"(QuinorERP report
page: A4 portrait
margins: 10 10 10 10
font: DejaVu Sans, 9
=== header
<p>{{Header}} &mdash; {{eteria}}</p>
=== footer
<p align="right">Page {{page}} / {{pages}} &middot; {{date}}</p>
=== columns
Code | 20 | left | {{Code}}
Name | 50 | left | {{Name}}
Amount | 30 | right | {{Amount}}
=== after
<p>End of the list</p>
)";

// Codes are zero-padded to four digits, so text order matches number order. Row 7, for example,
// gives C0007, "Name 7" and 10.5. The paging test looks for C0001 on the first page and C0300 on
// the last.
data::RowSet numberedRows(int count)
{
    data::RowSet rows({"Code", "Name", "Amount"});
    for (int i = 1; i <= count; ++i)
        rows.append({QString("C%1").arg(i, 4, 10, QChar('0')), QString("Name %1").arg(i), QString::number(i * 1.5)});
    return rows;
}

// The price list report and a table of `rows` codes for it to read.
bool listToPreview(test::WindowSession& s, int rows)
{
    // ShowReport resolves the bare name "List" to this file under the session's folder, as
    // missingReportFileIsSaid shows for another name.
    s.folder.write("Reports/StdReports/List.rpt", kList);
    if (!s.fixture.run("CREATE TABLE zzList (Code TEXT, Name TEXT, Amount TEXT)"))
        return false;
    // Codes here are unpadded (C1 to C120), unlike those from numberedRows. previewAndPdfExport
    // looks for C120 in the exported PDF.
    for (int i = 1; i <= rows; ++i)
        if (!s.fixture.escape().append("zzList", {{"Code", QString("C%1").arg(i)}, {"Name", "n"}, {"Amount", "1"}}))
            return false;
    return true;
}

// The sizes a widget has each time it is painted.
class PaintSizes : public QObject {
public:
    // The filter is installed on the watched widget at construction. It only records sizes and
    // always returns false, so every paint still reaches the widget itself.
    explicit PaintSizes(QWidget* widget) { widget->installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            sizes << static_cast<QWidget*>(watched)->size();
        return false;
    }
};

} // namespace

// Slots with a _data twin are data-driven: QtTest runs them once per row that the twin adds, and
// QFETCH reads that row's columns.
class tst_Reports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportPath_data();
    void reportPath();
    void templateErrorsNameTheirLine_data();
    void templateErrorsNameTheirLine();
    void missingReportFileIsSaid();
    void brokenReportIsSaidNamingTheFile();
    void pagesRepeatTheColumnCaptions();
    void pageInkIsBlackWhateverThePainter();
    void valuesPrintAsTyped();
    void cellsAsTheirTemplateSays_data();
    void cellsAsTheirTemplateSays();
    void formWithoutColumnsIsOnePage_data();
    void formWithoutColumnsIsOnePage();
    void previewAndPdfExport();
    void previewFollowsTheScrollAndTheZoom();
    void previewPaintsForItsFinalViewport();
    void previewShowsThePagesOfItsZoom();
    void reportViewIsReplacedInOneTransaction();
};

void tst_Reports::reportPath_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("path");
    // A bare name is placed under Reports/StdReports of the program folder and gets .rpt, whether
    // or not it already had that extension.
    QTest::newRow("bare name") << "Invoice"
                               << "/prog/Reports/StdReports/Invoice.rpt";
    QTest::newRow("bare name with extension") << "Invoice.rpt"
                                              << "/prog/Reports/StdReports/Invoice.rpt";
    // Backslashes become slashes, and a name that already has folders stays where it points
    // instead of moving under StdReports.
    QTest::newRow("windows separators") << "/prog\\Reports\\LgKrtSy1.rpt"
                                        << "/prog/Reports/LgKrtSy1.rpt";
    // A dot in the last four characters counts as an extension already there, so no .rpt is
    // appended.
    QTest::newRow("a dot in the last four kept") << "/prog/Reports/old.bak"
                                                 << "/prog/Reports/old.bak";
    // Surrounding blanks are trimmed before the missing extension is added.
    QTest::newRow("no extension, blanks trimmed") << " /prog/Reports/Labels/lbl100x50 "
                                                  << "/prog/Reports/Labels/lbl100x50.rpt";
}

void tst_Reports::reportPath()
{
    QFETCH(QString, report);
    QFETCH(QString, path);
    QCOMPARE(resolveReportPath(report, "/prog"), path);
}

void tst_Reports::templateErrorsNameTheirLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("not a report") << "hello"
                                  << "line 1:";
    QTest::newRow("unknown setting") << "QuinorERP report\npaper: A4"
                                     << "line 2: unknown setting \"paper\"";
    QTest::newRow("bad page") << "QuinorERP report\npage: B9"
                              << "line 2: unknown page size";
    QTest::newRow("bad column") << "QuinorERP report\n=== columns\nDate | x | left | {{d}}"
                                << "line 3:";
    QTest::newRow("unclosed tag") << "QuinorERP report\n=== columns\nDate | 10 | left | {{d"
                                  << "line 3:";
    QTest::newRow("unknown part") << "QuinorERP report\n=== middle"
                                  << "line 2: unknown part";
    // A section tag in the header is refused too, but this message opens with words rather than a
    // line number.
    QTest::newRow("bad section tag") << "QuinorERP report\n=== header\n{{#rows}}x"
                                     << "a part of the report";
}

void tst_Reports::templateErrorsNameTheirLine()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const auto parsed = parseReportTemplate(text);
    // The parse result converts to false on failure and carries its message in error(), which is
    // printed if the prefix does not match.
    QVERIFY(!parsed);
    QVERIFY2(parsed.error().startsWith(error), qPrintable(parsed.error()));
}

void tst_Reports::missingReportFileIsSaid()
{
    test::WindowSession s(20, 20);
    QString report = "NoSuchReport";
    // ShowReport takes the name by reference and rewrites it to the full resolved path. The next
    // two checks rely on that rewritten value.
    QVERIFY(!ReportRunner(*s.context).ShowReport(report, "dbo.zzQNRTemp", "t"));
    QCOMPARE(report, s.folder.path() + "/Reports/StdReports/NoSuchReport.rpt");
    // Exactly one message is expected, and it names the resolved path.
    QCOMPARE(s.fakes.dialogs.messageTexts(), QStringList{"Δεν υπάρχει το αρχείο " + report});
    QCOMPARE(s.fakes.dialogs.messages[0].caption, QString("ΠΡΟΣΟΧΗ"));
    QCOMPARE(s.fakes.dialogs.messages[0].icon, MessageIcon::Exclamation);
}

void tst_Reports::brokenReportIsSaidNamingTheFile()
{
    test::WindowSession s(20, 20);
    s.folder.write("Reports/StdReports/Broken.rpt", "QuinorERP report\n=== columns\nDate | 10 | left | {{d");
    QString report = "Broken";
    QVERIFY(!ReportRunner(*s.context).ShowReport(report, "Users", "t"));
    QVERIFY(s.fakes.dialogs.messages.last().text.contains(report));
    QVERIFY(s.fakes.dialogs.messages.last().text.contains("line 3"));
    // A view that cannot be read is said too, and the program goes on.
    s.folder.write("Reports/StdReports/List.rpt", kList);
    report = "List";
    // A valid template over a view that cannot be read also fails, and the message still names the
    // template file.
    QVERIFY(!ReportRunner(*s.context).ShowReport(report, "dbo.zzNoSuchView", "t"));
    QVERIFY(s.fakes.dialogs.messages.last().text.contains("List.rpt"));
}

void tst_Reports::pagesRepeatTheColumnCaptions()
{
    // 300 rows must fill at least four A4 pages in this template's font, so several page breaks
    // are crossed.
    ReportData data = ReportData::fromRows(numberedRows(300));
    data.fields.insert("Header", "Price list");
    data.fields.insert("eteria", "Quinor");
    data.fields.insert("date", "11/12/2026");
    ReportRenderer renderer(*parseReportTemplate(kList), data);
    test::TempFolder folder;
    QPdfWriter writer(folder.file("list.pdf"));
    // 300 dpi makes the layout happen at printer resolution rather than at the screen's.
    writer.setResolution(300);
    QVERIFY(renderer.print(writer, 1, 1000));
    // The count is read after print, which has laid the pages out for this writer.
    const int pages = renderer.pageCount();
    QVERIFY(pages >= 4);
    const test::PdfPages pdf = test::readPdf(folder.file("list.pdf"));
    QCOMPARE(pdf.count(), pages);
    int rowsSeen = 0;
    for (int p = 0; p < pages; ++p) {
        QVERIFY2(pdf.texts[p].contains("Amount"), qPrintable(QString("page %1").arg(p + 1)));
        QVERIFY(pdf.texts[p].contains(QString("Page %1 / %2").arg(p + 1).arg(pages)));
        QVERIFY(pdf.texts[p].contains("Price list"));
        // Counting "Name " over all pages checks that no row is dropped or printed twice where a
        // page breaks.
        rowsSeen += pdf.texts[p].count("Name ");
    }
    QCOMPARE(rowsSeen, 300);
    // The after part follows the last row only, so it must not appear on page one.
    QVERIFY(pdf.texts.last().contains("End of the list"));
    QVERIFY(!pdf.texts.first().contains("End of the list"));
    QVERIFY(pdf.texts[0].contains("C0001") && pdf.texts.last().contains("C0300"));
    // A4 in points.
    QCOMPARE(pdf.sizes[0].toSize(), QSize(595, 842));
}

// A page is paper: black ink whatever pen the painter came with. A widget's
// painter over the preview's dark desk comes with a light one, which left the
// column captions white on white.
void tst_Reports::pageInkIsBlackWhateverThePainter()
{
    // Sixty rows are enough to put a full page of captions and cells in front of the pen under
    // test.
    ReportData data = ReportData::fromRows(numberedRows(60));
    data.fields.insert("Header", "Price list");
    ReportRenderer renderer(*parseReportTemplate(kList), data);
    // The layout is made at 96 dpi, the resolution given to the image below, before any page is
    // painted.
    renderer.layout(96);
    auto paint = [&](const QColor& pen) {
        QImage page(800, 1100, QImage::Format_RGB32);
        // 96 / 0.0254 turns dots per inch into dots per metre: 3779.5, rounded to 3780.
        page.setDotsPerMeterX(qRound(96 / 0.0254));
        page.setDotsPerMeterY(qRound(96 / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setPen(pen);
        renderer.paintPage(painter, 1);
        return page;
    };
    // Equal images under a white pen and a black pen mean the renderer sets its own ink instead of
    // using the pen it was handed.
    QCOMPARE(paint(Qt::white), paint(Qt::black));
}

void tst_Reports::formWithoutColumnsIsOnePage_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("no row") << 0;
    QTest::newRow("one row, as a label has") << 1;
    QTest::newRow("several rows") << 5;
}

void tst_Reports::formWithoutColumnsIsOnePage()
{
    // A form such as the item label: fields of the first row, no lines.
    QFETCH(int, rows);
    // There is no columns part: a 100x50mm page with only a before part, whose values come from
    // the report fields.
    const char* const form = R"(QuinorERP report
page: 100x50mm
margins: 3 3 3 3
font: DejaVu Sans, 8
=== before
<p>{{Code}} {{Name}}</p>
)";
    ReportData data = ReportData::fromRows(numberedRows(rows));
    // The fields are set explicitly, so the expected text is the same whether the data has 0, 1 or
    // 5 rows.
    data.fields.insert("Code", "C0001");
    data.fields.insert("Name", "Name 1");
    ReportRenderer renderer(*parseReportTemplate(form), data);
    test::TempFolder folder;
    QPdfWriter writer(folder.file("form.pdf"));
    QVERIFY(renderer.print(writer, 1, 100));
    // Even with zero rows, one page is made.
    QCOMPARE(renderer.pageCount(), 1);
    const test::PdfPages pdf = test::readPdf(folder.file("form.pdf"));
    QCOMPARE(pdf.count(), 1);
    QVERIFY2(pdf.texts[0].contains("C0001 Name 1"), qPrintable(pdf.texts[0]));
}

void tst_Reports::cellsAsTheirTemplateSays_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("a column") << "{{Code}}"
                              << "C0001";
    // Blanks inside the braces are ignored when the name is looked up.
    QTest::newRow("a column, blanks inside") << "{{ Code }}"
                                             << "C0001";
    // cellText returns the value as stored, with quotes, markup characters and ampersands neither
    // escaped nor interpreted.
    QTest::newRow("a column's text as typed") << "{{Name}}"
                                              << "O'Brien <b>x</b> & Γιώργος";
    // A name that matches no column is looked up among the report's fields.
    QTest::newRow("a field of the report") << "{{eteria}}"
                                           << "Quinor";
    QTest::newRow("words around") << "No. {{Code}}!"
                                  << "No. C0001!";
    // A section over a column that has a value prints its body.
    QTest::newRow("a section") << "{{#Code}}has a code{{/Code}}"
                               << "has a code";
    // An unknown name yields an empty cell rather than a parse or render error.
    QTest::newRow("nothing of that name") << "{{Missing}}"
                                          << "";
}

void tst_Reports::cellsAsTheirTemplateSays()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);
    ReportData data = ReportData::fromRows(numberedRows(2));
    // Column 1 is Name, so row 0 gets the text that the "as typed" row expects back.
    data.rows[0][1] = "O'Brien <b>x</b> & Γιώργος";
    data.fields.insert("eteria", "Quinor");
    // A single column at width 100 puts the cell under test at row 0, column 0.
    const QString form = "QuinorERP report\npage: A4 portrait\n=== columns\nCell | 100 | left | " + cell + "\n";
    const auto parsed = parseReportTemplate(form);
    QVERIFY(parsed);
    ReportRenderer renderer(*parsed, data);
    QCOMPARE(renderer.cellText(0, 0), text);
}

void tst_Reports::valuesPrintAsTyped()
{
    // A title and values with apostrophes, angle brackets and Greek print as typed.
    ReportData data = ReportData::fromRows(numberedRows(1));
    data.rows[0][1] = "O'Brien <b>x</b> & Γιώργος";
    data.fields.insert("Header", "Account Balance ");
    // The header part is HTML, so field values substituted into it must be escaped to print
    // literally; angle brackets would otherwise be read as a tag.
    data.fields.insert("eteria", "O'BRIEN AVIATION <1001>");
    ReportRenderer renderer(*parseReportTemplate(kList), data);
    test::TempFolder folder;
    QPdfWriter writer(folder.file("typed.pdf"));
    QVERIFY(renderer.print(writer, 1, 1));
    const test::PdfPages pdf = test::readPdf(folder.file("typed.pdf"));
    QVERIFY2(pdf.contains("O'BRIEN AVIATION <1001>"), qPrintable(pdf.texts.value(0)));
    QVERIFY(pdf.contains("O'Brien <b>x</b> & Γιώργος"));
}

void tst_Reports::previewAndPdfExport()
{
    test::WindowSession s(20, 20);
    QVERIFY(listToPreview(s, 120));
    QString report = "List";
    // ShowReport returns the preview window, or null on failure as the earlier tests show. The
    // third string becomes the window title.
    frmPrintings* preview = ReportRunner(*s.context).ShowReport(report, "dbo.zzList", "Price list ", "Quinor");
    QVERIFY(preview);
    // The title keeps its trailing blank unchanged.
    QCOMPARE(preview->windowTitle(), QString("Price list "));
    QCOMPARE(preview->property("tag").toString(), QString("dbo.zzList"));
    // A preview opens at a zoom factor of 0.9.
    QCOMPARE(preview->viewer()->zoomFactor(), 0.9);
    // The count is polled with QTRY, since it may settle only after the window is shown.
    QTRY_VERIFY(preview->pageCount() >= 2);
    const int pages = preview->pageCount();
    // Page Down turns the page wherever the focus is.
    QVERIFY(test::showActive(preview));
    // The keys go first to the viewer and then to the window, so both routes must turn the page.
    QTest::keyClick(preview->viewer(), Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), 2);
    QTest::keyClick(preview, Qt::Key_PageUp);
    QCOMPARE(preview->currentPage(), 1);
    // Saved as PDF: the same pages.
    s.fakes.dialogs.setNextSaveFileName(s.folder.file("export"));
    preview->exportPdf();
    const test::PdfPages pdf = test::readPdf(s.folder.file("export.pdf"));
    QCOMPARE(pdf.count(), pages);
    QVERIFY(pdf.contains("C120"));
    // A cancelled export writes nothing.
    preview->exportPdf();
    QVERIFY(s.fakes.dialogs.messages.isEmpty());
    preview->close();
}

// The page shown is the one the user has scrolled to, by wheel or bar, and stays
// in front through a zoom and after an export laid the pages out for the PDF.
void tst_Reports::previewFollowsTheScrollAndTheZoom()
{
    test::WindowSession s(20, 20);
    QVERIFY(listToPreview(s, 200));
    QString report = "List";
    frmPrintings* preview = ReportRunner(*s.context).ShowReport(report, "dbo.zzList", "Price list ", "Quinor");
    QVERIFY(preview);
    QVERIFY(test::showActive(preview));
    reports::ReportPageView* view = preview->viewer();
    auto* label = preview->findChild<QLabel*>("lblPage");
    const int pages = preview->pageCount();
    QVERIFY(pages >= 4);
    QCOMPARE(label->text(), QString(" 1 / %1 ").arg(pages));

    // Moving the bar to its end must make the last page current and update the label, formatted "
    // n / total " with blanks around it.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCOMPARE(preview->currentPage(), pages);
    QCOMPARE(label->text(), QString(" %1 / %1 ").arg(pages));
    // The wheel scrolls back; with Ctrl it zooms, the page in front kept there.
    preview->goToPage(3);
    QTest::mouseMove(view->viewport(), view->viewport()->rect().center());
    // A delta of 120 is one wheel notch, so 120*20 is twenty notches upward, enough to scroll back
    // from page 3.
    QWheelEvent up(QPointF(view->viewport()->rect().center()), view->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                   QPoint(0, 120 * 20), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &up);
    QVERIFY2(preview->currentPage() < 3, qPrintable(label->text()));
    QCOMPARE(label->text(), QString(" %1 / %2 ").arg(preview->currentPage()).arg(pages));
    preview->goToPage(3);
    const qreal zoom = view->zoomFactor();
    QWheelEvent zoomIn(QPointF(view->viewport()->rect().center()), view->viewport()->mapToGlobal(QPointF(10, 10)),
                       QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // Ctrl with one notch zooms in one step, and page 3 must stay the current page.
    QApplication::sendEvent(view->viewport(), &zoomIn);
    QVERIFY(view->zoomFactor() > zoom);
    QCOMPARE(preview->currentPage(), 3);

    // An export lays the pages out at the PDF's resolution; the preview is painted
    // at the screen's again, with as many pages.
    s.fakes.dialogs.setNextSaveFileName(s.folder.file("export"));
    preview->exportPdf();
    QCOMPARE(test::readPdf(s.folder.file("export.pdf")).count(), pages);
    // repaint paints at once, so the pages are laid out for the screen again before the count is
    // compared with the PDF's.
    view->viewport()->repaint();
    QCOMPARE(preview->pageCount(), pages);
    preview->goToPage(pages);
    QCOMPARE(label->text(), QString(" %1 / %1 ").arg(pages));
    preview->close();
}

// The preview's scroll bars are in place before its first page is painted: a
// page painted for a viewport about to change is painted twice, for nothing.
void tst_Reports::previewPaintsForItsFinalViewport()
{
    test::WindowSession s(20, 20);
    s.folder.write("Reports/StdReports/List.rpt", kList);
    // Opened from a window at work, as a statement's preview comes when it is read.
    QWidget opener;
    opener.resize(400, 300);
    QVERIFY(test::showActive(&opener));
    frmPrintings* preview = nullptr;
    QWidget* viewport = nullptr;
    std::unique_ptr<PaintSizes> painted;
    // Queued, so ShowReport runs from the event loop in the opener's context, as when a working
    // window opens its preview. The paint recorder is installed in the same call, before any paint
    // can happen.
    QMetaObject::invokeMethod(
        &opener,
        [&] {
            QString report = "List";
            preview =
                ReportRunner(*s.context).ShowReport(report, "dbo.zzList", "Price list ", "Quinor", numberedRows(200));
            viewport = preview->viewer()->viewport();
            painted = std::make_unique<PaintSizes>(viewport);
        },
        Qt::QueuedConnection);
    // Wait for the first paint, then a little longer so that any later resize of the viewport
    // would already have taken place.
    QTRY_VERIFY(painted && !painted->sizes.isEmpty());
    QTest::qWait(100);
    QVERIFY(preview->viewer()->verticalScrollBar()->isVisible());
    // The first paint must already have the viewport's final size, meaning the scroll bar was
    // placed before anything was painted.
    QCOMPARE(painted->sizes.first(), viewport->size());
    preview->close();
}

// The pages painted once are kept for the next paints: whatever the view went
// through (a zoom, an export at the printer's resolution), it shows what a view
// opened at that zoom shows.
void tst_Reports::previewShowsThePagesOfItsZoom()
{
    test::WindowSession s(20, 20);
    s.folder.write("Reports/StdReports/List.rpt", kList);
    QString report = "List";
    frmPrintings* used =
        ReportRunner(*s.context).ShowReport(report, "dbo.zzList", "Price list ", "Quinor", numberedRows(200));
    QVERIFY(used);
    QVERIFY(QTest::qWaitForWindowExposed(used));
    QTest::qWait(50);
    used->viewer()->zoomIn();
    const qreal zoom = used->viewer()->zoomFactor();
    // One zoomIn step must move the factor above the opening 0.9.
    QVERIFY(zoom > 0.9);

    frmPrintings* fresh =
        ReportRunner(*s.context).ShowReport(report, "dbo.zzList", "Price list ", "Quinor", numberedRows(200));
    QVERIFY(fresh);
    // The zoom is set before the window is exposed, so this window paints at that zoom from the
    // start and serves as the reference.
    fresh->viewer()->setZoomFactor(zoom);
    QVERIFY(QTest::qWaitForWindowExposed(fresh));
    QTest::qWait(50);
    auto sight = [](frmPrintings* preview) { return preview->viewer()->viewport()->grab().toImage(); };
    const QImage expected = sight(fresh);
    // The windows are compared pixel for pixel: a page kept from the old zoom would show here.
    QCOMPARE(sight(used), expected);

    // Laid out for a PDF and shown again.
    s.fakes.dialogs.setNextSaveFileName(s.folder.file("export"));
    // The export lays the pages out at the printer's resolution. The next paint must not reuse
    // those pages.
    used->exportPdf();
    used->viewer()->viewport()->update();
    QTest::qWait(50);
    QCOMPARE(sight(used), expected);
    // Further down and back to the first zoom.
    used->viewer()->zoomOut();
    fresh->viewer()->setZoomFactor(used->viewer()->zoomFactor());
    // Both windows are moved to page 2, so the comparison covers a page brought into view after
    // the zoom changed.
    used->goToPage(2);
    fresh->goToPage(2);
    QCOMPARE(sight(used), sight(fresh));
    used->close();
    fresh->close();
}

void tst_Reports::reportViewIsReplacedInOneTransaction()
{
    test::WindowSession s(20, 20);
    // topHundredPercent adds TOP 100 PERCENT after each SELECT in the text, the nested one
    // included.
    QCOMPARE(topHundredPercent("SELECT a FROM (SELECT b FROM t) x"),
             QString("SELECT TOP 100 PERCENT a FROM (SELECT TOP 100 PERCENT b FROM t) x"));
    // The first run finds no view to drop.
    auto first = replaceReportView(s.fixture.escape(), "dbo.zzTmpLabel", "SELECT * FROM Stock WHERE stkId =3");
    QVERIFY(first);
    QCOMPARE(first->size(), 1);
    auto second = replaceReportView(s.fixture.escape(), "dbo.zzTmpLabel", "SELECT * FROM Stock WHERE stkId =4");
    QCOMPARE(second->row(0).id("StkId"), QString("4"));
    // A statement the server refuses leaves the old view as it was.
    QVERIFY(!replaceReportView(s.fixture.escape(), "dbo.zzTmpLabel", "SELECT * FROM NoSuchTable"));
    // The view is read straight through the fixture to confirm it still returns the id-4 row after
    // the refused statement.
    QCOMPARE(s.fixture.rows("SELECT * FROM dbo.zzTmpLabel").row(0).id("StkId"), QString("4"));
}

QTEST_MAIN(tst_Reports)
#include "tst_Reports.moc"
