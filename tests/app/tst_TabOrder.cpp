// Tab goes through each window's boxes in the order they are shown: within one
// group of boxes, the next box is below the last one, on its row to the right, or
// at the top of the next column.
// A box made before the boxes shown above it sends Tab elsewhere, and what the user
// types next lands in the wrong place or nowhere.
#include "AllWindows.h"
#include "DocumentWindows.h"
#include "frmDocPath.h"
#include "frmItemsCompare.h"
#include "frmLogin.h"
#include "frmSqlConnection.h"
#include "StockWindows.h"
#include "WindowRegistry.h"
#include "WindowSession.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using namespace qnr;

namespace {

bool isBox(const QWidget* w)
{
    // A combo's own line edit and a spin box's are part of it.
    if (qobject_cast<const QComboBox*>(w->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
        return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The boxes of the window the user can reach with Tab now, in Tab's order.
QList<QWidget*> tabChain(QWidget* window)
{
    QList<QWidget*> chain;
    QWidget* w = window;
    do {
        w = w->nextInFocusChain();
        if (isBox(w) && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    } while (w != window && chain.size() < 10000);
    return chain;
}

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 (%2,%3)").arg(w->objectName()).arg(w->x()).arg(w->y());
}

// Pairs of boxes of one group where Tab goes back up or to the left.
QStringList backwardSteps(QWidget* window)
{
    QHash<QWidget*, QWidget*> lastOfGroup;
    QStringList found;
    for (QWidget* w : tabChain(window)) {
        QWidget*& last = lastOfGroup[w->parentWidget()];
        if (last) {
            const QRect a = last->geometry();
            const QRect b = w->geometry();
            const bool sameRow = qAbs(a.center().y() - b.center().y()) < qMax(a.height(), b.height()) / 2;
            // Down, right on the same row, or up into the next column to the right.
            const bool forward =
                sameRow ? b.x() > a.x() : b.center().y() > a.center().y() || b.x() >= a.x() + a.width();
            if (!forward)
                found << describe(last) + QStringLiteral(" → ") + describe(w);
        }
        last = w;
    }
    return found;
}

// Every tab page above the widget made the current one, so the widget is shown.
void reveal(QWidget* widget, QWidget* window)
{
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* pages = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (pages && pages->indexOf(w) >= 0)
            pages->setCurrentWidget(w);
    }
}

} // namespace

class tst_TabOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPageOfEveryWindow();
};

void tst_TabOrder::everyPageOfEveryWindow()
{
    test::WindowSession session(20, 20);
    QVERIFY(session.fixture.ok());
    WindowRegistry registry;
    registerAllWindows(registry);
    // The windows opened from other windows and the start-up windows too.
    AppContext& context = *session.context;
    registry.add(QStringLiteral("frmLogin"), [&](AppContext&) {
        return new frmLogin(
            session.fixture.escape(), session.fakes.dialogs, [](const QString&) {}, [] {});
    });
    registry.add(QStringLiteral("frmSqlConnection"), [&](AppContext&) {
        return new frmSqlConnection(session.settings, session.fixture.connections(), session.fakes.dialogs,
                                    session.folder.path(), [] {});
    });
    registry.add(QStringLiteral("frmDocPath"),
                 [](AppContext& c) { return new documents::frmDocPath(c, documents::documentStores(c)); });
    registry.add(QStringLiteral("frmItemsCompare"),
                 [](AppContext& c) { return new stock::frmItemsCompare(c, stock::stockStores(c).stock, {}, 0); });
    QStringList problems;
    for (const QString& name : registry.names()) {
        std::unique_ptr<QWidget> window(registry.create(name, context));
        QVERIFY2(window, qPrintable(name));
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
        QSet<QString> seen;
        auto check = [&] {
            QApplication::processEvents();
            for (const QString& step : backwardSteps(window.get()))
                if (!seen.contains(step)) {
                    seen.insert(step);
                    problems << name + QStringLiteral(": ") + step;
                }
        };
        check();
        for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < pages->count(); ++i) {
                reveal(pages->widget(i), window.get());
                check();
            }
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_TabOrder)
#include "tst_TabOrder.moc"
