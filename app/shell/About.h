#pragma once

#include <QDialog>
#include <QString>
#include <vector>

namespace qnr {

// A library the program ships with or runs on, for the About box and for IT.
struct LibraryFact {
    QString name;
    QString version; // "not installed" when it is missing
    QString licence;
};
std::vector<LibraryFact> libraryFacts();

// What staff hand to IT with a problem: the version and build, the platform,
// the libraries, the connection settings of Config.ini with every password left
// out, and the last lines of the error log.
QString diagnosticsText(const QString& programFolder);
// Config.ini's text with the value of every password key replaced.
QString withoutPasswords(const QString& configText);

// The About box: the program, its version and build, the libraries and their
// licences, and "Copy diagnostics".
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(QString programFolder, QWidget* parent = nullptr);

public Q_SLOTS:
    void copyDiagnostics();

private:
    QString m_programFolder;
};

} // namespace qnr
