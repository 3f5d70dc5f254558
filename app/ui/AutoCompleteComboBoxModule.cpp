/*
 * Gives an editable combo box type-ahead. An event filter on the combo turns each key press into a
 * code and passes it to AutoCompleteComboBox. That function rewrites the edit field's text and
 * selection to the first item starting with what was typed, then opens a list under the combo that
 * leaves the keyboard with the edit field. Each combo gets one list, created on first need as its
 * child and found again by object name. installAutoComplete has to run first, since it makes the
 * combo editable and turns off Qt's own insertion and completer.
 */
#include "AutoCompleteComboBoxModule.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

namespace qnr {

namespace {

// Scans in item order, so the first match wins. Empty text matches item 0, because every string
// starts with an empty one. Returns -1 when nothing matches or the combo is empty.
int findPrefix(const QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// The one name dropListOf looks for among the combo's direct children, so each combo reuses a
// single list.
const char* const kDropListName = "qnrDropList";

// The combo's own popup takes the keyboard while it is open; this list does not, so
// typing goes on in the edit field while the items show under it.
class DropList : public QListView {
    Q_OBJECT
public:
    explicit DropList(QComboBox* combo)
        : QListView(combo)
        , m_combo(combo)
    {
        setObjectName(QLatin1String(kDropListName));
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        // The list is a window of its own that opens without activation, so the edit field keeps
        // the focus and typing goes on.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        // Shares the combo's own model, so row numbers here are the combo's indexes, which is why
        // a click sets the current index by row.
        setModel(combo->model());
        setModelColumn(combo->modelColumn());
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setUniformItemSizes(true);
        connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
            m_combo->setCurrentIndex(index.row());
            hide();
        });
    }

    void showUnder()
    {
        // Example: maxVisibleItems 10 and 3 items give 3 rows; 0 items give 1 row, so the list
        // never has zero height.
        const int rows = std::min(m_combo->maxVisibleItems(), std::max(1, m_combo->count()));
        // The font-based floor covers a row hint that is missing or too small, as with an empty
        // model.
        const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height() + 2);
        resize(m_combo->width(), rows * rowHeight + 2 * frameWidth());
        // Global coordinates, since the list is a separate window placed at the combo's
        // bottom-left corner.
        move(m_combo->mapToGlobal(QPoint(0, m_combo->height())));
        const int current = m_combo->currentIndex();
        // With no current item (index -1 after text that matches nothing), no row is highlighted.
        if (current >= 0) {
            setCurrentIndex(model()->index(current, m_combo->modelColumn()));
            scrollTo(currentIndex(), QAbstractItemView::PositionAtTop);
        } else {
            clearSelection();
            setCurrentIndex(QModelIndex());
        }
        show();
    }

private:
    QComboBox* m_combo;
};

DropList* dropListOf(const QComboBox* combo)
{
    return combo->findChild<DropList*>(QLatin1String(kDropListName), Qt::FindDirectChildrenOnly);
}

// Sits on the combo itself: an editable combo keeps the keyboard focus and hands
// keys to its edit field directly, so a filter on the edit field never sees them.
class AutoCompleteFilter : public QObject {
    Q_OBJECT
public:
    AutoCompleteFilter(QComboBox* combo)
        : QObject(combo)
        , m_combo(combo)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Losing focus or hiding closes the list; returning false still lets the combo handle the
        // event.
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
            hideList();
            return false;
        }
        // Accepting the override stops the window's Escape shortcut, so Escape arrives as a key
        // press and closes the list instead.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            // An open list takes Escape before the window would close.
            if (key->key() == Qt::Key_Escape && listShown()) {
                event->accept();
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys become codes: 8, 13, 27, or the first character's Unicode value. Keys without text,
        // and Ctrl chords, stay with the combo.
        int code = 0;
        switch (key->key()) {
        case Qt::Key_Backspace:
            code = 8;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            code = 13;
            break;
        case Qt::Key_Escape:
            code = 27;
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Delete:
            return false; // moving about is left to the combo
        default:
            if (key->text().isEmpty())
                return false;
            // The editing keys and the clipboard (Ctrl+A, C, V, X, Z, Y; AltGr
            // letters are not Ctrl) work in the box as in any other.
            if ((key->modifiers() & Qt::ControlModifier) && !(key->modifiers() & Qt::AltModifier))
                return false;
            code = key->text().at(0).unicode();
            break;
        }
        // The key is eaten whenever AutoCompleteComboBox returns 0.
        if (code == 13 || code == 27)
            hideList();
        // Enter comes back as 13: the window still sees it.
        return AutoCompleteComboBox(m_combo, code) == 0;
    }

private:
    bool listShown() const
    {
        const DropList* list = dropListOf(m_combo);
        return list && list->isVisible();
    }

    void hideList()
    {
        if (DropList* list = dropListOf(m_combo))
            list->hide();
    }

    QComboBox* m_combo;
};

} // namespace

void ShowComboDropDown(QComboBox* combo)
{
    if (!combo->isVisible())
        return;
    DropList* list = dropListOf(combo);
    if (!list)
        list = new DropList(combo);
    list->showUnder();
}

int AutoCompleteComboBox(QComboBox* combo, int keyCode)
{
    QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
    if (!edit)
        return 0;
    const QString text = edit->text();
    const bool hasSelection = edit->hasSelectedText();
    const int selectionStart = hasSelection ? edit->selectionStart() : -1;

    // Example with items "Berlin", "Boston": typing B shows "Berlin" with "erlin" selected. Typing
    // o then drops the selection, gives "Bo" and picks "Boston". setSelection(6, -4) selects
    // "ston" backwards, leaving the cursor after "Bo".
    if (keyCode >= 32) {
        const QString typed = (hasSelection ? text.left(selectionStart) : text) + QChar(keyCode);
        const int match = findPrefix(combo, typed);
        // With no match, no item is current and the typed text stays unselected with the cursor at
        // its end.
        if (match < 0) {
            combo->setCurrentIndex(-1);
            edit->setText(typed);
            edit->setCursorPosition(int(typed.size()));
        } else {
            const QString item = combo->itemText(match);
            combo->setCurrentIndex(match);
            edit->setText(item);
            edit->setSelection(int(item.size()), int(typed.size()) - int(item.size()));
        }
        ShowComboDropDown(combo);
        return 0;
    }

    // Every control key clears the selection first.
    edit->deselect();
    switch (keyCode) {
    // A selection means a completion, so Backspace cuts everything from its start ("Bo|ston" gives
    // "Bo"). Otherwise it drops one character; empty text stays empty.
    case 8: {
        QString rest = text;
        if (hasSelection)
            rest = text.left(selectionStart);
        else if (!rest.isEmpty())
            rest.chop(1);
        edit->setText(rest);
        edit->setCursorPosition(int(rest.size()));
        return 0;
    }
    case 13:
        edit->setCursorPosition(int(text.size()));
        return 13;
    // Escape and any other code below 32 are consumed here.
    default:
        return 0;
    }
}

// NoInsert keeps Enter from adding the typed text as a new item. The filter's parent is the combo,
// so it is deleted with it.
void installAutoComplete(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->installEventFilter(new AutoCompleteFilter(combo));
}

} // namespace qnr

#include "AutoCompleteComboBoxModule.moc"
