/*
 * Tests the list helpers: key-by-key completion of an editable combo by AutoCompleteComboBox,
 * CleanUpperText, column sizing for grids and lists, and ReportListView's columns, bulk fills, row
 * colouring and automatic fitting. Each combo test builds a fresh Combo: a shown host holding an
 * editable combo with three items and empty edit text, so every completion starts from nothing.
 * List tests build a ReportListView and set columns as a title and a fraction of the viewport
 * width. They then fill it with ReportRow values, whose first field holds the cell texts and whose
 * second holds the row's tag.
 */
#include "AutoCompleteComboBoxModule.h"
#include "ListUtilities.h"
#include "ReportList.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using namespace qnr;

class tst_ListUtilities : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void completesToFirstMatchIgnoringCase();
    void noMatchGrowsTheText();
    void backspaceRemovesTheCompletion();
    void enterPassesEscapeSwallowed();
    void installedComboSeesTypedKeys();
    void cleanUpperText_data();
    void cleanUpperText();
    void gridColumnsOnlyWiden();
    void reportListColumnsAndRows();
    void bulkAppendIsOneInsert();
    void colorListRowColoursAndSelects();
    void alternateBackgroundNeedsRows();
    void autoSizeColumnFitsContents();
    void cutWideColumnTakesTheRoomLeft();
    void codesShowWholeHoweverTheListIsFilled();

private:
    // The host is shown so the combo can take focus and receive keys. The combo is a child of host
    // and is destroyed with it.
    struct Combo {
        QWidget host;
        QComboBox* combo;
        Combo()
        {
            combo = new QComboBox(&host);
            combo->setEditable(true);
            combo->addItems({"ALPHA", "Alpine", "BETA"});
            combo->setEditText(QString());
            host.show();
        }
        QLineEdit* edit() const { return combo->lineEdit(); }
    };
};

void tst_ListUtilities::completesToFirstMatchIgnoringCase()
{
    Combo c;
    // Typing 'a' into empty text completes to the first item that starts with it, ignoring case,
    // so "ALPHA" is chosen before "Alpine". The completed tail is selected so the next key
    // replaces it, and a letter that is handled returns 0.
    QCOMPARE(AutoCompleteComboBox(c.combo, 'a'), 0);
    QCOMPARE(c.edit()->text(), QString("ALPHA"));
    QCOMPARE(c.edit()->selectedText(), QString("LPHA"));
    AutoCompleteComboBox(c.combo, 'l');
    QCOMPARE(c.edit()->text(), QString("ALPHA"));
    QCOMPARE(c.edit()->selectedText(), QString("PHA"));
    AutoCompleteComboBox(c.combo, 'p');
    QCOMPARE(c.edit()->selectedText(), QString("HA"));
    // After "alp", the letter 'i' no longer fits "ALPHA", so the next item, "Alpine", is taken
    // with its own letter case and becomes the current index.
    AutoCompleteComboBox(c.combo, 'i');
    QCOMPARE(c.edit()->text(), QString("Alpine"));
    QCOMPARE(c.edit()->selectedText(), QString("ne"));
    QCOMPARE(c.combo->currentIndex(), 1);
}

void tst_ListUtilities::noMatchGrowsTheText()
{
    Combo c;
    AutoCompleteComboBox(c.combo, 'b');
    QCOMPARE(c.edit()->text(), QString("BETA"));
    // 'x' after "B" fits no item: the selection is dropped, the typed "Bx" stays with nothing
    // completed, the caret sits after it and the current index is cleared to -1.
    AutoCompleteComboBox(c.combo, 'x');
    QCOMPARE(c.edit()->text(), QString("Bx"));
    QVERIFY(!c.edit()->hasSelectedText());
    QCOMPARE(c.edit()->cursorPosition(), 2);
    QCOMPARE(c.combo->currentIndex(), -1);
    // Without a selection typing appends at the end, wherever the caret is.
    c.edit()->setCursorPosition(0);
    AutoCompleteComboBox(c.combo, 'y');
    QCOMPARE(c.edit()->text(), QString("Bxy"));
}

void tst_ListUtilities::backspaceRemovesTheCompletion()
{
    Combo c;
    AutoCompleteComboBox(c.combo, 'a');
    AutoCompleteComboBox(c.combo, 'l');
    // Key code 8 (backspace) first removes the selected completion, leaving the typed "AL", then
    // removes one typed character per press. On empty text it leaves the text empty.
    QCOMPARE(AutoCompleteComboBox(c.combo, 8), 0);
    QCOMPARE(c.edit()->text(), QString("AL"));
    AutoCompleteComboBox(c.combo, 8);
    QCOMPARE(c.edit()->text(), QString("A"));
    AutoCompleteComboBox(c.combo, 8);
    AutoCompleteComboBox(c.combo, 8);
    QCOMPARE(c.edit()->text(), QString());
}

void tst_ListUtilities::enterPassesEscapeSwallowed()
{
    Combo c;
    AutoCompleteComboBox(c.combo, 'b');
    // Enter (13) is returned unchanged and accepts the completion, leaving the caret at the end of
    // "BETA" (position 4) with no selection. Escape (27) and Ctrl+C (3) return 0 and leave the
    // text as it is.
    QCOMPARE(AutoCompleteComboBox(c.combo, 13), 13);
    QCOMPARE(c.edit()->cursorPosition(), 4);
    QVERIFY(!c.edit()->hasSelectedText());
    QCOMPARE(AutoCompleteComboBox(c.combo, 27), 0);
    QCOMPARE(AutoCompleteComboBox(c.combo, 3), 0); // Ctrl+C
    QCOMPARE(c.edit()->text(), QString("BETA"));
}

void tst_ListUtilities::installedComboSeesTypedKeys()
{
    Combo c;
    installAutoComplete(c.combo);
    // The keys go where a user's keys go: to the combo, which holds the focus.
    c.combo->setFocus();
    QSignalSpy enter(c.edit(), &QLineEdit::returnPressed);
    // After installAutoComplete, keys typed into the focused combo reach the completion, so "alpi"
    // ends the same way as the direct calls.
    QTest::keyClicks(c.combo, "alpi");
    QCOMPARE(c.edit()->text(), QString("Alpine"));
    QCOMPARE(c.edit()->selectedText(), QString("ne"));
    QTest::keyClick(c.combo, Qt::Key_Escape);
    QCOMPARE(c.edit()->text(), QString("Alpine"));
    QTest::keyClick(c.combo, Qt::Key_Return);
    QVERIFY(!enter.isEmpty()); // the combo itself hands Enter to its edit field twice
    // Backspace sent straight to the edit field, with nothing selected, removes one character.
    QTest::keyClick(c.edit(), Qt::Key_Backspace);
    QCOMPARE(c.edit()->text(), QString("Alpin"));
}

void tst_ListUtilities::cleanUpperText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("collapsed");
    QTest::addColumn<QString>("upper");
    QTest::newRow("runs of blanks") << "  a   b  "
                                    << " a b "
                                    << " A B ";
    QTest::newRow("greek") << "αεροπλάνο  ώρα"
                           << "αεροπλάνο ώρα"
                           << "ΑΕΡΟΠΛΆΝΟ ΏΡΑ";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void tst_ListUtilities::cleanUpperText()
{
    QFETCH(QString, text);
    QFETCH(QString, collapsed);
    QFETCH(QString, upper);
    QCOMPARE(CleanUpperText(text), upper);
    // CleanUpperText collapses each run of blanks to one blank in its argument itself, as the
    // check on text shows. It returns the upper-case form; the Greek row keeps the accents on the
    // capitals.
    QCOMPARE(text, collapsed);
}

void tst_ListUtilities::gridColumnsOnlyWiden()
{
    QTableWidget grid(2, 2);
    grid.setItem(0, 0, new QTableWidgetItem("a fairly long cell text"));
    grid.setItem(1, 1, new QTableWidgetItem("x"));
    grid.setColumnWidth(0, 10);
    grid.setColumnWidth(1, 500);
    // Column 0 is widened to its text's advance plus 100 twips (1440 per inch) of padding at the
    // grid's logical DPI; at 96 DPI that is 100 × 96 / 1440 = 6.67, rounded to 7 pixels. Column 1,
    // already 500 wide, is wider than "x" needs and is left alone.
    AutoSizeGridColumns(&grid, &grid);
    const QFontMetrics fm(grid.font());
    QCOMPARE(grid.columnWidth(0),
             fm.horizontalAdvance("a fairly long cell text") + qRound(100 * grid.logicalDpiX() / 1440.0));
    QCOMPARE(grid.columnWidth(1), 500);
}

void tst_ListUtilities::reportListColumnsAndRows()
{
    ReportListView list;
    list.resize(1000, 300);
    list.show();
    list.setColumns({{"-", 0.001}, {"Date/Time", 0.09}, {"Company Name", 0.3}});
    const int width = list.viewport()->width();
    // A width is the fraction times the viewport width, truncated, with a floor of one pixel. For
    // a viewport 980 pixels wide, 980 × 0.001 truncates to 0, so the "-" column gets 1.
    QCOMPARE(list.header()->sectionSize(0), std::max(1, int(width * 0.001)));
    QCOMPARE(list.header()->sectionSize(2), int(width * 0.3));
    QCOMPARE(list.listModel()->headerData(1, Qt::Horizontal).toString(), QString("Date/Time"));
    list.listModel()->appendRow({{"19031863733006", "05/03/2019", "SKYLINE MRO"}, QVariant("19031863733006"), {}, {}});
    QCOMPARE(list.listModel()->text(0, 2), QString("SKYLINE MRO"));
    QCOMPARE(list.listModel()->tag(0).toString(), QString("19031863733006"));
    QVERIFY(!list.isSortingEnabled());
}

void tst_ListUtilities::bulkAppendIsOneInsert()
{
    ReportListView list;
    list.setColumns({{"A", 0.5}, {"B", 0.5}});
    QSignalSpy inserts(list.listModel(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(list.listModel(), &QAbstractItemModel::modelReset);
    QList<std::pair<int, int>> progress;
    list.fill(
        1200,
        [](int i) {
            return ReportRow{{QString::number(i), "x"}, i, {}, {}};
        },
        [&](int value, int maximum) {
            progress.append({value, maximum});
        },
        500);
    // Filling 1200 rows emits one model signal in all, either a reset or a single insert, not one
    // per row. Progress is reported every 500 rows and once at the end, as the value and the
    // total.
    QCOMPARE(resets.size() + inserts.size(), 1);
    QCOMPARE(list.listModel()->rowCount(), 1200);
    QCOMPARE(progress, (QList<std::pair<int, int>>{{500, 1200}, {1000, 1200}, {1200, 1200}}));
    list.fill(300, [](int i) { return ReportRow{{QString::number(i), "y"}, i, {}, {}}; });
    // A second fill appends to the rows already there, giving 1500, and adds exactly one more
    // signal.
    QCOMPARE(resets.size() + inserts.size(), 2);
    QCOMPARE(list.listModel()->rowCount(), 1500);
    QCOMPARE(list.listModel()->text(1499, 1), QString("y"));
}

void tst_ListUtilities::colorListRowColoursAndSelects()
{
    ReportListView list;
    list.setColumns({{"A", 0.5}, {"B", 0.5}});
    list.fill(3, [](int i) { return ReportRow{{QString::number(i), "x"}, i, {}, {}}; });
    // Passing 2 colours and selects model row 1, as selectedRow shows. The colour is set as the
    // foreground of that row's cells, and the other rows carry no foreground value.
    ColorListRow(&list, 2, QColor(255, 0, 0));
    const QModelIndex b = list.listModel()->index(1, 1);
    QCOMPARE(b.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QVERIFY(!list.listModel()->index(0, 0).data(Qt::ForegroundRole).isValid());
    QCOMPARE(list.selectedRow(), 1);
    ColorListRow(&list, 9, Qt::red); // past the end: nothing happens
    QCOMPARE(list.selectedRow(), 1);
}

void tst_ListUtilities::alternateBackgroundNeedsRows()
{
    ReportListView list;
    list.setColumns({{"A", 1.0}});
    // AlternateBackground does nothing while the list has no rows. Once rows exist, it turns on
    // alternating colours with the two fixed palette colours checked below.
    AlternateBackground(&list);
    QVERIFY(!list.alternatingRowColors());
    list.fill(2, [](int) { return ReportRow{{"x"}, {}, {}, {}}; });
    AlternateBackground(&list);
    QVERIFY(list.alternatingRowColors());
    QCOMPARE(list.palette().color(QPalette::Base), QColor(255, 255, 240));
    QCOMPARE(list.palette().color(QPalette::AlternateBase), QColor(238, 233, 191));
}

void tst_ListUtilities::autoSizeColumnFitsContents()
{
    ReportListView list;
    list.setColumns({{"A", 0.1}, {"B", 0.1}});
    list.fill(2, [](int i) { return ReportRow{{i ? "a much longer text here" : "x", "y"}, {}, {}, {}}; });
    // Each column ends at least as wide as its widest text, so the column holding the long text
    // outgrows the one holding "y".
    LV_AutoSizeColumn(&list);
    QVERIFY(list.header()->sectionSize(0) >= list.fontMetrics().horizontalAdvance("a much longer text here"));
    QVERIFY(list.header()->sectionSize(1) < list.header()->sectionSize(0));
}

// A wide column whose values are cut takes the room left at the right of the list,
// up to what its values need and never past the list's edge.
void tst_ListUtilities::cutWideColumnTakesTheRoomLeft()
{
    ReportListView list;
    list.resize(1000, 300);
    list.show();
    list.setColumns({{"Date", 0.1}, {"Quotation to", 0.3}, {"Status", 0.2}});
    const int width = list.viewport()->width();
    const QString name = QString("AVIALL STYLE TRADING 8 ") + QString(40, QChar('x'));
    const int needed = list.fontMetrics().horizontalAdvance(name);
    // The name must be wider than the column's 30% share yet fit within the 65% left after Date
    // and Status. The fit therefore has to widen the column, but it can stay inside the list.
    QVERIFY(needed > int(width * 0.3) && needed < int(width * 0.65));
    list.fill(2, [&](int i) { return ReportRow{{"02/08/2026", i ? name : "short", "0.New Quotation"}, {}, {}, {}}; });
    list.fitColumnsToContents();
    QVERIFY(list.header()->sectionSize(1) >= needed);
    // Status keeps its 20% share; only the column whose values are cut grows.
    QCOMPARE(list.header()->sectionSize(2), int(width * 0.2));
    int total = 0;
    for (int c = 0; c < 3; ++c)
        total += list.header()->sectionSize(c);
    QVERIFY(total <= width);

    // Longer than the room: the column ends at the list's edge.
    list.listModel()->clear();
    list.fill(1, [&](int) { return ReportRow{{"02/08/2026", QString(400, QChar('W')), "x"}, {}, {}, {}}; });
    list.fitColumnsToContents();
    total = 0;
    for (int c = 0; c < 3; ++c)
        total += list.header()->sectionSize(c);
    QVERIFY(total <= width);
    // A 400-character value wants more than the room left, so the column fills exactly the space
    // remaining, to within 3 pixels of the viewport width.
    QVERIFY(total >= width - 3);
}

// Lines added one by one, a line changed or the rows replaced: the codes show
// whole without the window asking for a fit; a width the user set stays.
void tst_ListUtilities::codesShowWholeHoweverTheListIsFilled()
{
    ReportListView list;
    list.resize(500, 300);
    list.show();
    list.setColumns({{"Id", 0.1}, {"QuoteId", 0.08}, {"Supplier ", 0.4}});
    const QString id = "202612111608363612";
    const int needed = list.fontMetrics().horizontalAdvance(id);
    // The code is wider than the 10% share, so whole() can only hold once the list has widened the
    // column itself.
    QVERIFY(needed > int(list.viewport()->width() * 0.1));
    auto whole = [&](int column, const QString& text) {
        return list.header()->sectionSize(column) >= list.fontMetrics().horizontalAdvance(text);
    };

    list.listModel()->appendRow(ReportRow{{id, id, "AEROPARTS SUPPLY INC"}, {}, {}, {}});
    // QTRY_VERIFY keeps processing events until the check holds, so the widening may arrive after
    // the model change has returned.
    QTRY_VERIFY(whole(0, id) && whole(1, id));

    const QString longer = "202612111608363612-0042";
    list.listModel()->setRow(0, ReportRow{{longer, id, "AEROPARTS SUPPLY INC"}, {}, {}, {}});
    QTRY_VERIFY(whole(0, longer));

    list.listModel()->clear();
    ReportRows rows;
    rows.append(ReportRow{{"1", longer, "x"}, {}, {}, {}});
    list.listModel()->appendRows(std::move(rows));
    QTRY_VERIFY(whole(1, longer));

    // A width set through the header by hand is kept. After another appended row and a short wait
    // for any deferred fit, column 1 is still 40.
    list.header()->resizeSection(1, 40); // by hand
    list.listModel()->appendRow(ReportRow{{"2", longer, "y"}, {}, {}, {}});
    QTest::qWait(20);
    QCOMPARE(list.header()->sectionSize(1), 40);
}

QTEST_MAIN(tst_ListUtilities)
#include "tst_ListUtilities.moc"
