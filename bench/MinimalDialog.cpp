// The baseline of the start-up benchmark: the smallest Qt Widgets program a login
// window could be, a dialog with two boxes and two buttons.
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("User Login"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("User"), new QLineEdit);
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password"), password);
    form->addRow(new QPushButton(QStringLiteral("OK")), new QPushButton(QStringLiteral("Cancel")));
    dialog.show();
    return app.exec();
}
