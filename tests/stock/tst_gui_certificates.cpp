#include "frmChk4Certs.h"
#include "PdfReader.h"
#include "ProgramFrame.h"
#include "ReportList.h"
#include "StockWindows.h"
#include "UiDriver.h"

#include <Messages.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qnr;
using namespace qnr::stock;
using test::child;

// The certificates window on a real display: a note found by typing, its items
// listed, the pack made, copied and its folder opened.
class tst_gui_certificates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findListPackCopyOpen();
    void packOf200StoppedWithEscape();
};

void tst_gui_certificates::findListPackCopyOpen()
{
    test::ProgramFrame f(true);
    stock::registerStockWindows(f.registry);
    QVERIFY(f.show());
    QWidget* window = f.openFromRibbon("16", "frmChk4Certs");
    QVERIFY(window);
    auto* certs = qobject_cast<frmChk4Certs*>(window);
    QVERIFY(certs);

    // Type-ahead in the combo completes the note text.
    auto* combo = child<QComboBox>(window, "cmbGINSearch");
    test::click(combo);
    QTest::keyClicks(QApplication::focusWidget(), "GIN27");
    QTRY_COMPARE(combo->currentText(), QString("GIN27/26 - VUZA"));
    test::click(child<QPushButton>(window, "cmdFillGrid"));
    QCOMPARE(child<QLabel>(window, "Label7")->text(), QString("15557"));

    // By number and year: each box empties as it gets the focus.
    auto* number = child<QLineEdit>(window, "txtGIN");
    test::click(number);
    QCOMPARE(number->text(), QString());
    QTest::keyClicks(number, "25");
    test::pressTab(window);
    auto* year = child<QLineEdit>(window, "txtGINYear");
    QTRY_COMPARE(QApplication::focusWidget(), year);
    QCOMPARE(year->text(), QString());
    QTest::keyClicks(year, "26");
    QCOMPARE(number->text(), QString("25"));
    QCOMPARE(year->text(), QString("26"));
    test::click(child<QPushButton>(window, "Command4"));
    QCOMPARE(child<QLabel>(window, "Label9")->text(), QString("GIN25/26 - VUZA"));

    test::click(child<QPushButton>(window, "cmdFillGIN"));
    QTRY_VERIFY(!certs->busy());
    QCOMPARE(certs->itemsList()->listModel()->rowCount(), 3);
    QVERIFY(certs->itemsList()->isVisible());

    // The pack: three notices, the question about the two left out, then the viewer.
    for (int i = 0; i < 3; ++i)
        f.fakes.dialogs.setNextAnswer(Answer::Ok);
    f.fakes.dialogs.setNextAnswer(Answer::Yes);
    test::click(child<QPushButton>(window, "Command3"));
    QTRY_VERIFY_WITH_TIMEOUT(!certs->busy(), 60000);
    const QString pack = certs->workFile("Paperwork.pdf");
    QCOMPARE(f.fakes.shell.opened, QStringList{pack});
    const test::PdfPages pdf = test::readPdf(pack);
    QCOMPARE(pdf.count(), 2);
    QVERIFY(pdf.texts[1].simplified().contains("*** TRUE COPY ***"));

    f.fakes.dialogs.clear();
    test::click(child<QPushButton>(window, "Command7"));
    QCOMPARE(f.fakes.dialogs.messageTexts().last(), QString("Certificated Copied to the folder"));
    QVERIFY(QFile::exists(f.fixture.file("drives/W/Warehouse GIN Clients/2026/GIN25-26/Paperwork.pdf")));
    test::click(child<QPushButton>(window, "Command8"));
    QCOMPARE(f.fakes.shell.folders.size(), 1);
}

// The pack of a note of 200 items, stopped by Escape while it is made: the
// window shows what it does and stays answering, says the pack was stopped, and
// keeps the earlier pack.
void tst_gui_certificates::packOf200StoppedWithEscape()
{
    test::ProgramFrame f(true);
    stock::registerStockWindows(f.registry);
    QVERIFY(f.show());
    auto* certs = qobject_cast<frmChk4Certs*>(f.openFromRibbon("16", "frmChk4Certs"));
    QVERIFY(certs);
    auto* combo = child<QComboBox>(certs, "cmbGINSearch");
    combo->setCurrentIndex(combo->findText("GIN29/26 - VUZA"));
    test::click(child<QPushButton>(certs, "cmdFillGrid"));
    test::click(child<QPushButton>(certs, "cmdFillGIN"));
    QTRY_VERIFY(!certs->busy());
    QCOMPARE(certs->itemsList()->listModel()->rowCount(), 200);
    f.folder.write("Paperwork.pdf", "the earlier pack");

    f.fakes.dialogs.clear();
    for (int i = 0; i < 3; ++i)
        f.fakes.dialogs.setNextAnswer(Answer::Ok);
    f.fakes.dialogs.setNextAnswer(Answer::Yes);
    test::click(child<QPushButton>(certs, "Command3"));
    QVERIFY(certs->busy());
    auto* bar = child<QWidget>(certs, "taskBar");
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(!child<QLabel>(certs, "taskText")->text().isEmpty());
    QVERIFY(child<QPushButton>(certs, "taskCancel")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!certs->busy(), 60000);
    QCOMPARE(f.fakes.dialogs.messageTexts().last(), msg::workStopped("The paperwork pack").text);
    QCOMPARE(f.folder.read("Paperwork.pdf"), QByteArray("the earlier pack"));
    QVERIFY(f.fakes.shell.opened.isEmpty());
    QVERIFY(!bar->isVisible());
    QVERIFY(child<QPushButton>(certs, "Command3")->isEnabled());
    // The window is still there, among the working windows.
    QVERIFY(f.subWindow("frmChk4Certs"));
}

QTEST_MAIN(tst_gui_certificates)
#include "tst_gui_certificates.moc"
