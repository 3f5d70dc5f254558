#pragma once

// The controls and layouts the windows are made of, in one place.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <vector>

namespace qnr {

// Small makers for the controls of the working windows: each gets the object name
// the program has always given it, which is also how tests find it.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& name);
// A picture button: an icon and a tool tip instead of a caption.
enum class Picture { Save, Open, Delete, Add, View, Search, Folder, Print, Previous, Next };
QPushButton* makePictureButton(QWidget* parent, Picture picture, const QString& toolTip, const QString& name);
QLineEdit* makeLineEdit(QWidget* parent, const QString& name);
QPlainTextEdit* makeTextBox(QWidget* parent, const QString& name);
QLabel* makeLabel(QWidget* parent, const QString& text, const QString& name = QString());
QCheckBox* makeCheckBox(QWidget* parent, const QString& caption, const QString& name);
QRadioButton* makeOption(QWidget* parent, const QString& caption, const QString& name);
QGroupBox* makeFrame(QWidget* parent, const QString& caption, const QString& name = QString());
// A tree of labels: no header, never edited in place, rows of one height.
QTreeView* makeTree(QWidget* parent, const QString& name);
// An editable combo box with the program's type-ahead.
QComboBox* makeTypeAheadCombo(QWidget* parent, const QString& name);

// A labelled field of a form: its caption, and the control (made already, so that
// Tab keeps the order the controls were made in) beside it.
struct FieldRow {
    QString caption;
    QWidget* field;
};
// The rows into `grid` from row `firstRow`: caption in column `column`, field in
// the next. Gives the next free row.
int addFieldRows(QGridLayout* grid, std::initializer_list<FieldRow> rows, int firstRow = 0, int column = 0);

// A button of a command table: caption, object name, what it does (none: the
// button is there and does nothing, as the window has always had it).
struct Command {
    QString caption;
    QString name;
    std::function<void()> action;
};
// The buttons in a grid of `perRow` columns, made in order; gives the grid's
// widget (margins none). The buttons are found by their names.
QWidget* makeCommandGrid(QWidget* parent, const std::vector<Command>& commands, int perRow);

// Closes a working window: its frame among the main window's working windows, or
// the window itself when it stands alone.
void closeWorkingWindow(QWidget* window);

// A date (and time) picker that takes a typed date at once: whichever way it gets
// the focus, the section under the caret (the day first) is selected, so digits
// replace it and run on into the next section; a calendar drops down.
class DatePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    DatePicker(QWidget* parent, const QString& name, const QString& displayFormat = QStringLiteral("dd/MM/yyyy"));

protected:
    void focusInEvent(QFocusEvent* event) override;
    // Tab leaves the picker, as it leaves every other box; typed digits already run
    // on from day to month to year.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace qnr
