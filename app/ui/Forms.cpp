/*
 * Builders for the windows' controls, each created under the given parent and mostly named so it
 * can be found by object name. There is also a date editor that selects whole sections, a filler
 * for label-and-field grid rows, and a grid of command buttons. No state is kept between calls.
 */
#include "Forms.h"

#include "AutoCompleteComboBoxModule.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace qnr {

QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QPushButton* makePictureButton(QWidget* parent, Picture picture, const QString& toolTip, const QString& name)
{
    // Starts at the View icon, so a value matching no case also gets it.
    QStyle::StandardPixmap standard = QStyle::SP_FileDialogContentsView;
    switch (picture) {
    case Picture::Save:
        standard = QStyle::SP_DialogSaveButton;
        break;
    case Picture::Open:
        standard = QStyle::SP_DialogOpenButton;
        break;
    case Picture::Delete:
        standard = QStyle::SP_TrashIcon;
        break;
    case Picture::Add:
        standard = QStyle::SP_FileDialogNewFolder;
        break;
    case Picture::View:
        standard = QStyle::SP_FileDialogContentsView;
        break;
    case Picture::Search:
        standard = QStyle::SP_FileDialogDetailedView;
        break;
    case Picture::Folder:
        standard = QStyle::SP_DirOpenIcon;
        break;
    case Picture::Print:
        standard = QStyle::SP_DialogApplyButton;
        break;
    case Picture::Previous:
        standard = QStyle::SP_ArrowLeft;
        break;
    case Picture::Next:
        standard = QStyle::SP_ArrowRight;
        break;
    }
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(QApplication::style()->standardIcon(standard));
    b->setToolTip(toolTip);
    // The button has no text, so the tooltip also serves as its accessible name.
    b->setAccessibleName(toolTip);
    return b;
}

QLineEdit* makeLineEdit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QPlainTextEdit* makeTextBox(QWidget* parent, const QString& name)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    // Tab moves focus instead of typing a tab character.
    e->setTabChangesFocus(true);
    return e;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QString& name)
{
    auto* l = new QLabel(text, parent);
    // An empty name leaves the object name unset.
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& caption, const QString& name)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QRadioButton* makeOption(QWidget* parent, const QString& caption, const QString& name)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

QGroupBox* makeFrame(QWidget* parent, const QString& caption, const QString& name)
{
    auto* g = new QGroupBox(caption, parent);
    if (!name.isEmpty())
        g->setObjectName(name);
    return g;
}

QTreeView* makeTree(QWidget* parent, const QString& name)
{
    auto* tree = new QTreeView(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setUniformRowHeights(true);
    return tree;
}

QComboBox* makeTypeAheadCombo(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    installAutoComplete(c);
    // A fixed minimum of 18 characters keeps the width from following the current item.
    c->setMinimumContentsLength(18);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

void closeWorkingWindow(QWidget* window)
{
    // A window shown inside an MDI frame is closed through that frame; any other is closed
    // directly.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

DatePicker::DatePicker(QWidget* parent, const QString& name, const QString& displayFormat)
    : QDateTimeEdit(parent)
{
    setObjectName(name);
    setDisplayFormat(displayFormat);
    setCalendarPopup(true);
    // The day section starts out as the current one.
    setCurrentSection(QDateTimeEdit::DaySection);
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    // The single-shot timer runs the selection only after the focus event has been fully handled.
    QDateTimeEdit::focusInEvent(event);
    // Tab already selects the first section; a click or a shortcut lands anywhere.
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
        QTimer::singleShot(0, this, [this] { setSelectedSection(currentSection()); });
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    QDateTimeEdit::mousePressEvent(event);
    // The section clicked is selected whole, so typing replaces it.
    setSelectedSection(currentSection());
}

int addFieldRows(QGridLayout* grid, std::initializer_list<FieldRow> rows, int firstRow, int column)
{
    // Labels are created on the grid's own widget.
    QWidget* parent = grid->parentWidget();
    // Labels go in the given column and fields in the next one. The return is the next free row:
    // firstRow 2 with three rows gives 5.
    int row = firstRow;
    for (const FieldRow& r : rows) {
        grid->addWidget(makeLabel(parent, r.caption), row, column);
        grid->addWidget(r.field, row++, column + 1);
    }
    return row;
}

QWidget* makeCommandGrid(QWidget* parent, const std::vector<Command>& commands, int perRow)
{
    auto* table = new QWidget(parent);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    // Command i lands at row i / perRow, column i % perRow; with perRow 3, command 7 sits at row
    // 2, column 1. A command with no action gets an unconnected button. The connection uses the
    // table as its context, so it ends when the table is deleted.
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        auto* button = makeButton(table, c.caption, c.name);
        grid->addWidget(button, int(i) / perRow, int(i) % perRow);
        if (c.action)
            QObject::connect(button, &QPushButton::clicked, table, c.action);
    }
    return table;
}

} // namespace qnr
