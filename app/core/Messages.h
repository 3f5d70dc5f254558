/*
 * Builds each message box as a Message value from an inline function: the text, the caption, the
 * icon and, for questions, the buttons and the default answer. Callers pass the result to
 * Dialogs::show, as ProcedureTrap does with databaseFailure and nothingChanged. Most entries take
 * their caption from applicationCaption; a few carry a fixed caption such as "Added", "Info" or
 * "ΠΡΟΣΟΧΗ". A variable part goes in through QString::arg or by plain concatenation. The two
 * entries needing more than a literal, the shared caption and the Escape notice, are defined in
 * Messages.cpp.
 */
#pragma once

#include "Services.h"

#include <QString>
#include <QStringList>

// The message catalogue: every message box the program shows, defined once. The
// Greek texts are the company's own, spelt as staff have always seen them.
namespace qnr::msg {

// Defined in Messages.cpp; each entry that does not name its own caption calls it, so changing it
// retitles all of those boxes at once.
QString applicationCaption();

// ---- confirmations after writes ("Added" / "Deleted", information icon)
inline Message recordAdded()
{
    // The caption is the fixed word "Added", not applicationCaption. The brace list fills only
    // text, caption and icon, so the buttons and default answer keep Message's own defaults.
    return {QStringLiteral("Η Εγγραφή Καταχωρίθηκε Στην Βάση!"), QStringLiteral("Added"), MessageIcon::Information};
}
// Shares recordAdded's caption "Added" and Information icon even though it reports a change; only
// the text differs.
inline Message changeSaved()
{
    return {QStringLiteral("Η Μεταβολή Καταχωρίθηκε Στην Βάση!"), QStringLiteral("Added"), MessageIcon::Information};
}
// The caption is "Added" here as well; only the text names the files store.
inline Message filesAdded()
{
    return {QStringLiteral("Η Εγγραφή Καταχωρίθηκε Στην Βάση των αρχειων!"), QStringLiteral("Added"),
            MessageIcon::Information};
}
// The one confirmation whose fixed caption is "Deleted"; noStoredFiles uses the same caption.
inline Message filesDeleted()
{
    return {QStringLiteral("Η Εγγραφή/ες Διαγραφικαν απο Βάση των αρχειων!"), QStringLiteral("Deleted"),
            MessageIcon::Information};
}
// Built like recordAdded, with its own text and the "Added" caption.
inline Message numbersAdded()
{
    return {QStringLiteral("Η Εγγραφή Καταχωρίθηκε Στην Βάση των Αριθμών!"), QStringLiteral("Added"),
            MessageIcon::Information};
}
// Built like recordAdded, with its own text and the "Added" caption.
inline Message suppliersAdded()
{
    return {QStringLiteral("Η Εγγραφή Καταχωρίθηκε Στην Βάση των Suppliers!"), QStringLiteral("Added"),
            MessageIcon::Information};
}
// The text begins and ends with a space and stands alone in the box; the caption is again "Added".
inline Message hasRecords()
{
    return {QStringLiteral(" Εχει Εγγραφες "), QStringLiteral("Added"), MessageIcon::Information};
}
// The counterpart of hasRecords, spaced the same way and shown under the same caption and icon.
inline Message hasNoRecords()
{
    return {QStringLiteral(" Δεν εχει Εγγραφες "), QStringLiteral("Added"), MessageIcon::Information};
}
// Gives exactly the same text, caption and icon as newMainLocationAdded further down.
inline Message mainLocationAdded()
{
    return {QStringLiteral("New Main Location Added!"), QStringLiteral("Added"), MessageIcon::Information};
}

// ---- questions
inline Message areYouSure()
{
    // The fourth and fifth brace values are the buttons and the default answer, the same fields
    // that certificatesLeftOut sets by name. Here they are YesNo with No as the default.
    return {QStringLiteral("Are you sure?"), applicationCaption(), MessageIcon::Question, MessageButtons::YesNo,
            Answer::No};
}

// ---- counterparty, carrier and kind combos losing the focus
inline Message openingBracketMissing()
{
    // MessageIcon::None shows the box with no symbol; all entries in this section use it.
    return {QStringLiteral("Δεν βρέθηκε."), applicationCaption(), MessageIcon::None};
}
// Same caption and icon as openingBracketMissing; only the text differs.
inline Message closingBracketMissing()
{
    return {QStringLiteral("String2 not found."), applicationCaption(), MessageIcon::None};
}

// ---- start-up and connections
// "Λάθος Sql Νο -2147467259" CR "Πρόβλημα Σύνδεσης"; below it, after a blank line,
// the driver's own reason (wrong password, unknown host, missing database).
inline Message connectionRefused(const QString& errorNumber, const QString& reason = {})
{
    // A "\r" separates the number from the second line. The reason follows after a blank line only
    // when it is non-empty. Example: errorNumber "-5", reason "unknown host" gives the fixed text
    // with -5, then "\r", the second line, "\n\n" and "unknown host".
    return {QStringLiteral("Λάθος Sql Νο ") + errorNumber + QStringLiteral("\rΠρόβλημα Σύνδεσης") +
                (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
            applicationCaption(), MessageIcon::Critical};
}
// The single-connection result; connectionTestsSucceeded is the wording used when several
// connections were tested.
inline Message connectionTestSucceeded()
{
    return {QStringLiteral("Η Σύνδεση με τον διακομιστή ή την βάση έγινε με επιτυχία"), applicationCaption(),
            MessageIcon::Information};
}
// The plural form of connectionTestSucceeded, with the same caption and icon.
inline Message connectionTestsSucceeded()
{
    return {QStringLiteral("Η σύνδεση με των διακομιστών ή των βάσεων έγινε με επιτυχία"), applicationCaption(),
            MessageIcon::Information};
}
// The connection's name ("Visual Office", "Escape", "Lomag") follows; nothing in the
// single-connection test.
inline Message connectionTestFailed(const QString& connectionName, const QString& reason = {})
{
    // The name is appended right after the text's trailing space with no separator. An empty name
    // leaves the text ending in that space, followed by the reason block if one is given.
    return {QStringLiteral("Err- Δεν υπάρχει σύνδεση με τον διακομιστή ή την βάση ") + connectionName +
                (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
            applicationCaption(), MessageIcon::Critical};
}
// Uses the Exclamation icon, unlike the Information icon of the test results around it.
inline Message connectionSettingsSaved()
{
    return {QStringLiteral("Οι αλλαγές καταχωρήθικαν. Πρέπει να ξανατρέξετε την εφαρμογή"), applicationCaption(),
            MessageIcon::Exclamation};
}
// QString::arg puts the path where %1 stands; the icon is Critical because the write failed.
inline Message connectionSettingsNotSaved(const QString& path)
{
    return {QStringLiteral("The settings could not be written to %1. Nothing was changed.").arg(path),
            applicationCaption(), MessageIcon::Critical};
}
// Same shape as connectionSettingsNotSaved, with its own text; the path again fills %1.
inline Message configNotWritten(const QString& path)
{
    return {QStringLiteral("The configuration file %1 could not be written.").arg(path), applicationCaption(),
            MessageIcon::Critical};
}
// Started where no database is enabled (a first start from the desktop menu).
inline Message noDatabaseEnabled(const QString& path)
{
    // The adjacent literals inside QStringLiteral join into one string before .arg runs, so the
    // path fills the single %1 in the middle of the text.
    return {QStringLiteral("No database is enabled yet. Set Escape=1 in section [General] of %1 (and Lomag=1 for "
                           "the warehouse database), fill in section [rIduza Terminal Settings], then start the "
                           "program again.")
                .arg(path),
            applicationCaption(), MessageIcon::Information};
}
// The text tells the user the program ends. The box itself only reports this; ending the program
// is left to whoever shows it.
inline Message siteConfigUnreadable(const QString& path)
{
    return {QStringLiteral("This computer's configuration %1 cannot be read by you. Ask IT to add you to the "
                           "group quinorerp; the program ends.")
                .arg(path),
            applicationCaption(), MessageIcon::Critical};
}
// Worded like siteConfigUnreadable; the path fills %1, and stopping the program is again the
// caller's part.
inline Message configUnreadable(const QString& path)
{
    return {QStringLiteral("The configuration file %1 exists but cannot be read (check its permissions). "
                           "It was left as it is; the program ends.")
                .arg(path),
            applicationCaption(), MessageIcon::Critical};
}

// ---- login
inline Message chooseUser()
{
    // The login entries show no icon and use the shared caption.
    return {QStringLiteral("Πρέπει να επιλέξετε χρήστη!!"), applicationCaption(), MessageIcon::None};
}
// Same caption and no icon, like the other login entries.
inline Message wrongKey()
{
    return {QStringLiteral("Λάθος Κλειδί"), applicationCaption(), MessageIcon::None};
}
// The last login box of this kind; it shares the caption and the missing icon.
inline Message loginDenied()
{
    return {QStringLiteral("Η Είσοδος Δεν Επιτρέπετε"), applicationCaption(), MessageIcon::None};
}
// Returns only the text, not a Message, so the caption, icon and buttons are chosen where it is
// shown.
QString noEscapeConnectionNotice();

// ---- failures that trap nothing, and rows that were not there
inline Message databaseFailure(const QString& description)
{
    // The description is the whole text with a Critical icon. ProcedureTrap::report picks this
    // entry for errors that are retryable.
    return {description, applicationCaption(), MessageIcon::Critical};
}
// The same description with an Exclamation icon. ProcedureTrap::report picks it for errors that
// are not retryable.
inline Message nothingChanged(const QString& description)
{
    return {description, applicationCaption(), MessageIcon::Exclamation};
}

// ---- reports
inline Message reportFileMissing(const QString& path)
{
    // Carries its own fixed caption. The path is appended straight after the text's trailing
    // space.
    return {QStringLiteral("Δεν υπάρχει το αρχείο ") + path, QStringLiteral("ΠΡΟΣΟΧΗ"), MessageIcon::Exclamation};
}
// The two-argument arg fills %1 and %2 in one pass, so a % sequence inside the report file name is
// not replaced by the reason.
inline Message reportFailed(const QString& reportFile, const QString& reason)
{
    return {QStringLiteral("The report %1 cannot be shown:\n%2").arg(reportFile, reason), applicationCaption(),
            MessageIcon::Critical};
}

// The printer name fills %1.
inline Message printFailed(const QString& printer)
{
    return {QStringLiteral("The report could not be printed on %1.").arg(printer), applicationCaption(),
            MessageIcon::Critical};
}
// Exclamation rather than Critical: nothing failed, there was simply no printer to use.
inline Message noPrinter()
{
    return {QStringLiteral("No printer is set up on this computer: the report was not printed."), applicationCaption(),
            MessageIcon::Exclamation};
}
// The one-path form, filled through arg; the overload with a reason further down builds its text
// by concatenation.
inline Message fileNotWritten(const QString& path)
{
    return {QStringLiteral("The file %1 could not be written.").arg(path), applicationCaption(), MessageIcon::Critical};
}

// ---- quotations
inline Message noCounterRow()
{
    // Exclamation icon; the text names the table and row the quotation number is drawn from.
    return {QStringLiteral("The quotation numbers (qnrQuotationNumbers, row Id 1) are not set up in the database: "
                           "no number can be given."),
            applicationCaption(), MessageIcon::Exclamation};
}
// Another workstation changed what this window shows since it was opened, in the
// same fields: `stored` lists them as "label: value now stored". The window keeps
// what the user typed; `again` names the button that stores it over them.
inline Message changedOnAnotherWorkstation(const QStringList& stored, const QString& again)
{
    // .arg binds only to the last literal, so a %1 inside the stored lines is left as it is.
    // Example: stored {"Price: 12", "Qty: 3"} with again "Save" gives the two lines between blank
    // lines, and "Save" in quotes at the end.
    return {QStringLiteral("Another workstation changed this meanwhile. Stored now:\n\n") +
                stored.join(QLatin1Char('\n')) +
                QStringLiteral("\n\nNothing was saved from here. Your values are still in the window: press "
                               "\"%1\" again to store them over these.")
                    .arg(again),
            applicationCaption(), MessageIcon::Exclamation};
}
// Information rather than Exclamation: the write was skipped because the files were already there,
// not because it failed.
inline Message supplierFilesAlreadyStored()
{
    return {QStringLiteral("The files of these supplier lines are stored already: nothing was added."),
            applicationCaption(), MessageIcon::Information};
}
// Said once with an Exclamation icon when the quotation row has been removed meanwhile.
inline Message quotationRowGone()
{
    return {QStringLiteral("This quotation is no longer stored (another workstation may have removed it). Nothing "
                           "was changed."),
            applicationCaption(), MessageIcon::Exclamation};
}
// The number the quotation actually got fills %1. The icon is Information because the save went
// through.
inline Message renumbered(const QString& number)
{
    return {QStringLiteral("The proposed number was taken by another quotation meanwhile: this quotation was saved "
                           "under number %1.")
                .arg(number),
            applicationCaption(), MessageIcon::Information};
}
// These "first" prompts use the shared caption and an Information icon.
inline Message openQuotationFirst()
{
    return {QStringLiteral("Open a quotation first (double-click it in the list)."), applicationCaption(),
            MessageIcon::Information};
}
// Built the same way as openQuotationFirst.
inline Message chooseSupplierFirst()
{
    return {QStringLiteral("Choose a supplier first."), applicationCaption(), MessageIcon::Information};
}
// Built the same way as openQuotationFirst.
inline Message chooseSupplierLineFirst()
{
    return {QStringLiteral("Click a supplier line first."), applicationCaption(), MessageIcon::Information};
}
// The statement is appended directly after the last word, with no space between them.
inline Message emptyResult(const QString& statement)
{
    return {QStringLiteral("Δεν υπάρχουν εγγραφές στο Αρχείο") + statement, applicationCaption(), MessageIcon::None};
}

// ---- stock, certificates, options
inline Message notMatchingRecords()
{
    // Uses the fixed caption "Info", like typeSomethingToSearch.
    return {QStringLiteral("Not Matching Records"), QStringLiteral("Info"), MessageIcon::Information};
}
// Shown under the same "Info" caption and Information icon as notMatchingRecords.
inline Message typeSomethingToSearch()
{
    return {QStringLiteral("Type the beginning of a part number or of a description, or tick \"All Items\"."),
            QStringLiteral("Info"), MessageIcon::Information};
}
// Built like the other "first" prompts, with the shared caption.
inline Message chooseItemFirst()
{
    return {QStringLiteral("Click a stock item in the list first."), applicationCaption(), MessageIcon::Information};
}
// Exclamation icon; the text points to the Config.ini settings that enable the warehouse database.
inline Message warehouseNotConnected()
{
    return {QStringLiteral("The warehouse database (Lomag) is not connected: set Lomag=1 in section [General] of "
                           "Config.ini and fill in section [Lomag Terminal Settings], then start the program again."),
            applicationCaption(), MessageIcon::Exclamation};
}
// Each path gets its own line below the heading, joined with '\n'.
inline Message picturesMissing(const QStringList& paths)
{
    return {QStringLiteral("These pictures cannot be found:\n") + paths.join(QLatin1Char('\n')), applicationCaption(),
            MessageIcon::Exclamation};
}
// Each line: a path and why its picture cannot be shown (damaged, unreadable).
inline Message picturesNotShown(const QStringList& lines)
{
    return {QStringLiteral("These pictures cannot be shown:\n") + lines.join(QLatin1Char('\n')), applicationCaption(),
            MessageIcon::Exclamation};
}
// A question with the default answer No. The box names are listed one per line between the heading
// and the question.
inline Message cmrTextsCut(const QStringList& boxes)
{
    return {QStringLiteral("These boxes hold more than fits them, even in the smallest type, and would be printed "
                           "cut:\n") +
                boxes.join(QLatin1Char('\n')) + QStringLiteral("\n\nPrint the CMR all the same?"),
            applicationCaption(), MessageIcon::Question, MessageButtons::YesNo, Answer::No};
}
// Uses the caption "Added" even though it asks for a check.
inline Message checkWhatIsMissing()
{
    return {QStringLiteral("Please check what is missing"), QStringLiteral("Added"), MessageIcon::Information};
}
// Built like the other "first" prompts, with the shared caption.
inline Message chooseGoodsInNoteFirst()
{
    return {QStringLiteral("Choose a goods-in note first."), applicationCaption(), MessageIcon::Information};
}
// The version string is appended after "Library version: " and shown without an icon.
inline Message libraryVersion(const QString& version)
{
    return {QStringLiteral("Library version: ") + version, applicationCaption(), MessageIcon::None};
}
// The path sits between "File " and the closing words, with no icon.
inline Message contentsWritten(const QString& path)
{
    return {QStringLiteral("File ") + path + QStringLiteral(" written successfully."), applicationCaption(),
            MessageIcon::None};
}
// The failing counterpart of contentsWritten; it names no path.
inline Message contentsNotWritten()
{
    return {QStringLiteral("Error, file could not be written."), applicationCaption(), MessageIcon::None};
}
// Uses the fixed caption "Certification" and an Information icon.
inline Message certificateInFolder()
{
    return {QStringLiteral("Exist in the folder"), QStringLiteral("Certification"), MessageIcon::Information};
}
// Has its own fixed caption, spelled as it stands, and a Critical icon.
inline Message certificateNotFound()
{
    return {QStringLiteral("NOT FOUND"), QStringLiteral("Certication"), MessageIcon::Critical};
}
// This group of folder entries uses the shared caption and no icon.
inline Message folderDoesNotExist()
{
    return {QStringLiteral("Folder does not exit"), applicationCaption(), MessageIcon::None};
}
inline Message folderCreated()
{
    return {QStringLiteral("Folder Created"), applicationCaption(), MessageIcon::None};
}
inline Message certificatesCopied()
{
    return {QStringLiteral("Certificated Copied to the folder"), applicationCaption(), MessageIcon::None};
}
inline Message findNoteFirst()
{
    // Names the "Search for GIN" control in quotes inside the text.
    return {QStringLiteral("Find a goods-in note first: choose it in \"Search for GIN\" or type its number and year."),
            applicationCaption(), MessageIcon::Information};
}
inline Message listNoteItemsFirst()
{
    return {QStringLiteral("List the items of the note first."), applicationCaption(), MessageIcon::Information};
}
// Built first and then completed: buttons and default answer are set by name afterwards. The
// result is the same as the brace form areYouSure uses.
inline Message certificatesLeftOut(const QStringList& lines)
{
    Message m{QStringLiteral("These certificates cannot go into the pack and would be left out:\n\n") +
                  lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nMake the pack without them?"),
              applicationCaption(), MessageIcon::Question};
    m.buttons = MessageButtons::YesNo;
    m.defaultAnswer = Answer::No;
    return m;
}
// The text starts with `what`. Example: "The pack" becomes "The pack was stopped before it was
// done. …".
inline Message workStopped(const QString& what)
{
    return {what + QStringLiteral(" was stopped before it was done. Nothing of it was kept: what was there before is "
                                  "as it was."),
            applicationCaption(), MessageIcon::Information};
}
// The reason follows on a new line after the heading.
inline Message packNotWritten(const QString& reason)
{
    return {QStringLiteral("The paperwork could not be made:\n") + reason, applicationCaption(), MessageIcon::Critical};
}
// The path sits on its own line, then a blank line and the button to press first.
inline Message paperworkMissing(const QString& path)
{
    return {QStringLiteral("There is no paperwork to copy:\n") + path +
                QStringLiteral("\n\nMake it with \"Create w Water\" first."),
            applicationCaption(), MessageIcon::Exclamation};
}
// The target folder goes on the line after the heading.
inline Message copyFailed(const QString& target)
{
    return {QStringLiteral("The paperwork could not be copied to\n") + target, applicationCaption(),
            MessageIcon::Critical};
}
// The folder goes on the line after the heading.
inline Message folderNotCreated(const QString& folder)
{
    return {QStringLiteral("The folder could not be created:\n") + folder, applicationCaption(), MessageIcon::Critical};
}
// The gin text is quoted inside the message; the folder name is taken from the part after " - ".
inline Message noteFolderUnnamed(const QString& gin)
{
    return {QStringLiteral("The note's folder cannot be named from \"") + gin +
                QStringLiteral("\": the text has no \" - \" part."),
            applicationCaption(), MessageIcon::Exclamation};
}
// Information icon: the missing folder is expected until "Copy to Folder" makes it.
inline Message ginFolderMissing(const QString& folder)
{
    return {QStringLiteral("The folder does not exist yet:\n") + folder +
                QStringLiteral("\n\n\"Copy to Folder\" makes it."),
            applicationCaption(), MessageIcon::Information};
}
// Shown for a path whose drive letter has no entry under [Drives].
inline Message driveNotMapped(const QString& path)
{
    return {QStringLiteral("The drive of this path is not mapped in section [Drives] of Config.ini:\n") + path,
            applicationCaption(), MessageIcon::Exclamation};
}
// The file or address goes on the line after the heading.
inline Message nothingOpens(const QString& fileOrAddress)
{
    return {QStringLiteral("This desktop has no program set to open\n") + fileOrAddress, applicationCaption(),
            MessageIcon::Exclamation};
}
// Gives the same text, caption and icon as mainLocationAdded.
inline Message newMainLocationAdded()
{
    return {QStringLiteral("New Main Location Added!"), QStringLiteral("Added"), MessageIcon::Information};
}
// A failure while a tree node fills: the description under " Error No " and the number.
inline Message treeError(const QString& number, const QString& description)
{
    // The caption is " Error No " followed by the number, and the description is the text. The
    // icon is Information.
    return {description, QStringLiteral(" Error No ") + number, MessageIcon::Information};
}
// The name is quoted in the text.
inline Message warehouseNotFound(const QString& name)
{
    return {QStringLiteral("There is no warehouse named \"") + name + QStringLiteral("\"."), applicationCaption(),
            MessageIcon::Exclamation};
}
// One of the tree prompts, all with the shared caption and an Information icon.
inline Message chooseMainLocationFirst()
{
    return {QStringLiteral("Choose the main location's warehouse in the list first."), applicationCaption(),
            MessageIcon::Information};
}
inline Message chooseTreeNodeFirst()
{
    return {QStringLiteral("Click the warehouse or location in the tree that the new location goes under."),
            applicationCaption(), MessageIcon::Information};
}
// Another tree prompt, built the same way.
inline Message typeLocationName()
{
    return {QStringLiteral("Type the new location's name."), applicationCaption(), MessageIcon::Information};
}
// Shows no icon, like the bracket entries.
inline Message stringNotFound()
{
    return {QStringLiteral("String not found"), applicationCaption(), MessageIcon::None};
}

// ---- quote entry and invoice details
inline Message namePrompt(const QString& caption)
{
    // The caller supplies the caption; the text is a fixed label.
    return {QStringLiteral("Ονοματεπωνυμο: "), caption, MessageIcon::Information};
}
// Information icon with the shared caption.
inline Message chooseRecipient()
{
    return {QStringLiteral("Πρέπει να επιλέξετε έστω ένα παραλήπτη"), applicationCaption(), MessageIcon::Information};
}
// Built like the other "first" prompts, with the shared caption.
inline Message openDocumentFirst()
{
    return {QStringLiteral("Open a document first: double-click it in the list of documents."), applicationCaption(),
            MessageIcon::Information};
}
// Built like the other "first" prompts, with the shared caption.
inline Message chooseCounterpartyFirst()
{
    return {QStringLiteral("Choose a counterparty in the list first."), applicationCaption(), MessageIcon::Information};
}
// Information icon: there is nothing to save, so no error is shown.
inline Message nothingToSave()
{
    return {QStringLiteral("There are no lines to save yet."), applicationCaption(), MessageIcon::Information};
}
// The overload that takes a reason: the path and the reason each get a line under the heading,
// joined by concatenation rather than arg.
inline Message fileNotWritten(const QString& path, const QString& reason)
{
    return {QStringLiteral("The file could not be written:\n") + path + QStringLiteral("\n") + reason,
            applicationCaption(), MessageIcon::Critical};
}

// ---- documents browser and attached files
inline Message noDocumentKind()
{
    // Carries the fixed caption "Warning!!!" and an Exclamation icon.
    return {QStringLiteral("A document time must be selected"), QStringLiteral("Warning!!!"), MessageIcon::Exclamation};
}
inline Message selectDocumentFirst()
{
    return {QStringLiteral("Select a document in the list first."), applicationCaption(), MessageIcon::Information};
}
inline Message clickFileFirst()
{
    return {QStringLiteral("Click a file in the list first."), applicationCaption(), MessageIcon::Information};
}
// The stored path, as it was kept in the record, fills %1.
inline Message fileNotFound(const QString& stored)
{
    return {QStringLiteral("The file cannot be found:\n%1").arg(stored), applicationCaption(),
            MessageIcon::Exclamation};
}
// Information icon; nothing went wrong, the record simply holds no account document.
inline Message noAccountDocument()
{
    return {QStringLiteral("No account document is recorded for this document."), applicationCaption(),
            MessageIcon::Information};
}
// Information icon, like noAccountDocument.
inline Message noWaybill()
{
    return {QStringLiteral("The document has no waybill number to track."), applicationCaption(),
            MessageIcon::Information};
}
inline Message chooseClientFirst()
{
    return {QStringLiteral("Choose a client first."), applicationCaption(), MessageIcon::Information};
}
inline Message chooseCarrierFirst()
{
    return {QStringLiteral("Choose a carrier first."), applicationCaption(), MessageIcon::Information};
}
// These "row gone" entries all use Exclamation and state that nothing was stored over the missing
// row.
inline Message detailsRowGone()
{
    return {QStringLiteral("The details of this document are no longer stored (another workstation may have removed "
                           "them). Nothing was changed; open the details again."),
            applicationCaption(), MessageIcon::Exclamation};
}
inline Message documentRowGone()
{
    return {QStringLiteral("This document is no longer stored (another workstation may have removed it). Nothing "
                           "was saved."),
            applicationCaption(), MessageIcon::Exclamation};
}
// Shares the fixed caption "Deleted" with filesDeleted.
inline Message noStoredFiles()
{
    return {QStringLiteral("There were no stored files to delete."), QStringLiteral("Deleted"),
            MessageIcon::Information};
}
// Its wording says the list is shown again, which the window that shows it is left to do.
inline Message fileRowGone()
{
    return {QStringLiteral("This file is no longer stored (another workstation may have removed it). The list is "
                           "shown again as stored."),
            applicationCaption(), MessageIcon::Exclamation};
}

// The input box that asks for the description of a file being attached.
struct Prompt {
    // The label shown above the input field.
    QString text;
    // The caption of the input box.
    QString title;
};
// A Prompt rather than a Message: it has no icon or buttons, only a label and a caption.
inline Prompt fileDescription()
{
    return {QStringLiteral("Please write a file description"), QStringLiteral("Add File Description")};
}

} // namespace qnr::msg
