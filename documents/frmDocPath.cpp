/*
 * Shows and replaces the account file recorded for the document that was selected when the window
 * opened. The constructor copies that document id, and lookUp() fills the description, file name
 * and path from the stored record. Browse fills the three fields from a chosen file and an entered
 * description. Save writes them back as an account-family file line and then closes the window.
 */
#include "frmDocPath.h"

#include <Forms.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qnr::documents {

frmDocPath::frmDocPath(AppContext& context, const DocumentStores& stores, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_trap(context.trap(QStringLiteral("frmDocPath")))
    , m_files(stores.accountFiles)
    , m_document(context.state.selectedDocument)
{
    setObjectName(QStringLiteral("frmDocPath"));
    setWindowTitle(QStringLiteral("Document Path"));
    m_description = makeLabel(this, QString(), QStringLiteral("lblDescription"));
    m_fileName = makeLineEdit(this, QStringLiteral("txtDocFileName"));
    m_path = makeLineEdit(this, QStringLiteral("txtDocPath"));
    auto* browse = makePictureButton(this, Picture::Folder, QStringLiteral("Browse"), QStringLiteral("cmdBrowse"));
    auto* save = makePictureButton(this, Picture::Save, QStringLiteral("Save"), QStringLiteral("cmdSave"));
    connect(browse, &QPushButton::clicked, this, &frmDocPath::cmdBrowse_Click);
    connect(save, &QPushButton::clicked, this, &frmDocPath::cmdSave_Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_description, 0, 0, 1, 3);
    grid->addWidget(makeLabel(this, QStringLiteral("Document Path")), 1, 0);
    grid->addWidget(m_fileName, 1, 1, 1, 2);
    grid->addWidget(m_path, 2, 1, 1, 2);
    grid->addWidget(browse, 3, 1, Qt::AlignRight);
    grid->addWidget(save, 3, 2, Qt::AlignLeft);
    resize(520, 160);
    lookUp();
}

void frmDocPath::lookUp()
{
    // Nothing is shown when the lookup fails or the document has no recorded file.
    auto document = m_trap.check(QStringLiteral("Form_Load"), m_files.loadAccountDocument(m_document));
    if (!document || !*document)
        return;
    m_description->setText((*document)->description);
    m_fileName->setText((*document)->fileName);
    m_path->setText((*document)->path);
}

void frmDocPath::cmdBrowse_Click()
{
    Dialogs& dialogs = m_context.services.dialogs;
    const std::optional<QString> file =
        dialogs.openFile(QStringLiteral("Document Path"), QStringLiteral("All files (*)"));
    if (!file)
        return;
    const msg::Prompt prompt = msg::fileDescription();
    // A cancelled description prompt leaves an empty description; the chosen file is still taken.
    const QString description = dialogs.input(prompt.text, prompt.title).value_or(QString());
    m_fileName->setText(fileNameOf(*file));
    m_path->setText(*file);
    m_description->setText(description);
}

void frmDocPath::cmdSave_Click()
{
    Dialogs& dialogs = m_context.services.dialogs;
    // The id was copied when the window opened, so a document selected later is not seen here.
    if (m_document.isEmpty()) {
        dialogs.show(msg::selectDocumentFirst());
        return;
    }
    // The first member is left empty and the family is always the account family; the three texts
    // are taken from the fields as they are.
    const FileLine document{QString(), familyCode(FileFamily::Account), m_description->text(), m_fileName->text(),
                            m_path->text()};
    if (!m_trap.check(QStringLiteral("cmdSave_Click"), m_files.saveAccountDocument(m_document, document)))
        return;
    dialogs.show(msg::filesDeleted());
    // Both messages are shown in turn, and then the window closes.
    dialogs.show(msg::filesAdded());
    close();
}

} // namespace qnr::documents
