// Texts of the shell's messages.
#include "shell/shell_messages.h"

#include "data/file_names.h"
#include "data/players.h"

namespace grubnik::shell {
namespace {

// Composes the shell's messages in German or English and returns them as specifications;
// displaying them and acting on the answer is left to the caller. The language is handed in with
// each call and no state is kept. Error gives the failure texts written here their common form,
// while the recovery message takes its wording from the data layer. LevelFileMessage chooses
// between its two helpers by the load error, and its group name can come from GroupName. Each
// entry in a message's list is one line, and an empty entry makes a blank one.
QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The braces fill MessageSpec by position, so this line depends on the order of its fields. Title
// and lines are the only parts that vary; the entries after them stay empty or false. The title is
// a plain char literal and is decoded as UTF-8, which umlauts in it would need.
kit::MessageSpec Error(const char* title, QStringList lines) {
    return {kit::MessageKind::Error, QString::fromUtf8(title), std::move(lines), {}, {}, false};
}

kit::MessageSpec NoLevelFile(const QString& file, Language language) {
    if (language == Language::German) {
        return Error("Fehler!", {QStringLiteral("Die Datei "), Quoted(file),
                                 QStringLiteral("konnte nicht gefunden oder gelesen werden!")});
    }
    return Error("Error!", {QStringLiteral("The file"), Quoted(file),
                            QStringLiteral("cannot be found or is damaged.")});
}

// Level and group are passed to a single arg() call, which replaces both markers in one pass. With
// two chained calls, a group name that itself contained "%1" or "%2" could be altered. Level "007"
// and group "Test" give: contain level 007 from group "Test".
kit::MessageSpec ReadError(const QString& file, const QString& level, const QString& group,
                           Language language) {
    if (language == Language::German) {
        return Error("Fehler!",
                     {QStringLiteral("Die Datei"), Quoted(file),
                      QString::fromUtf8("ist entweder beschädigt oder beinhaltet"),
                      QStringLiteral("nicht das Level %1 der Gruppe \"%2\".").arg(level, group)});
    }
    return Error(
        "Error!",
        {QStringLiteral("The file"), Quoted(file), QStringLiteral("might be demanged or does not"),
         QStringLiteral("contain level %1 from group \"%2\".").arg(level, group)});
}

}  // namespace

kit::MessageSpec LevelFileMessage(const LevelLoadResult& result, std::int32_t level,
                                  const QString& groupName, Language language) {
    const QString file = QString::fromStdString(result.FileName);
    // Only this one error has its own text. Whatever else the result holds, even no error, ends in
    // the read error below, so call this only after a load has failed. Level and group name play
    // no part in the first case.
    if (result.Error == LevelLoadError::NoLevelFile) return NoLevelFile(file, language);
    const QString levelText = QString::fromStdString(data::NumberWithDigits(level, 3));
    return ReadError(file, levelText, groupName, language);
}

QString GroupName(const data::TGrpInfos* groups, std::int32_t group, Language language) {
    // A missing list and an unknown group are treated alike: the caller gets the number as text,
    // so group 12 becomes "12" and the message still names something.
    const data::TGrpInfo* info = groups ? groups->Find(group) : nullptr;
    if (info == nullptr) return QString::number(group);
    const std::string& name = info->DisplayName(language == Language::English);
    // Display names are held in code page 1252 and have to be converted before Qt can show umlauts
    // correctly.
    return FromCp1252(name);
}

kit::MessageSpec ExitQuestion(Language language) {
    kit::MessageSpec spec;
    spec.Kind = kit::MessageKind::Question;
    if (language == Language::German) {
        spec.Title = QStringLiteral("Beenden?");
        spec.Lines = {QStringLiteral("Soll Grubnik wirklich beendet werden?")};
        // Both languages list the agreeing button first, so a button's index means the same in
        // either. Keep that order when changing the texts, since an answer is reported by index
        // and not by label. In Qt button texts the ampersand marks the shortcut letter.
        spec.Buttons = {QStringLiteral("&Ja"), QStringLiteral("&Nein")};
    } else {
        spec.Title = QStringLiteral("Exit?");
        spec.Lines = {QStringLiteral("Do you really want to leave Grubnik?")};
        spec.Buttons = {QStringLiteral("&Yes"), QStringLiteral("&No")};
    }
    return spec;
}

kit::MessageSpec UsersRecoveredMessage(Language language) {
    const data::RecoveryMessageText text = data::RecoveryMessage(language == Language::English);
    // Filled by position as in Error, with the lines left empty for the loop below to append.
    kit::MessageSpec message{
        kit::MessageKind::Error,
        QString::fromUtf8(text.Title.data(), static_cast<qsizetype>(text.Title.size())),
        {},
        {},
        {},
        false};
    // A string_view need not end in a zero byte, so the length is passed along with the pointer;
    // without it fromUtf8 would search for a terminator.
    for (std::string_view line : text.Lines) {
        message.Lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    return message;
}

kit::MessageSpec NoServerMessage(Language language) {
    if (language == Language::German) {
        // The sentences are broken into lines by hand, and each {} becomes an empty string that
        // separates two paragraphs.
        return Error("Keine Verbindung zum Grubnik-Server!",
                     {QStringLiteral("Im Moment besteht entweder kein Zugang zum Internet"),
                      QString::fromUtf8("oder der Grubnik-Server ist im Moment nicht erreichbar."),
                      {},
                      QString::fromUtf8("Für diese Funktion ist aber eine Verbindung zum"),
                      QStringLiteral("Grubnik-Server notwendig. "),
                      {},
                      QString::fromUtf8("Versuchen Sie es ggf. später noch einmal oder"),
                      QStringLiteral("stellen Sie eine Verbindung zum Internet her.")});
    }
    return Error(
        "No connection to the Grubnik-Server!",
        {QStringLiteral("At the moment there is no internet-connection"),
         QStringLiteral("or the Grubnik-Server is not available."),
         {},
         QStringLiteral("For this program-function a connection to the"),
         QStringLiteral("Grubnik-Server is necessary."),
         {},
         QStringLiteral("Try again later and make sure you have an internet-connection.")});
}

kit::MessageSpec DeviceErrorMessage(const QString& error, Language language) {
    if (language == Language::German) {
        // The error text is inserted unchanged as the second line, in whatever language it
        // arrives, and an empty one would leave a gap there. Where a literal continues on the next
        // source line, the compiler joins the parts into one entry; a comma between them would
        // split the displayed line.
        return Error(
            "Schwerer Fehler!",
            {QString::fromUtf8("Bei der Initialisierung von Direct-X© trat folgender Fehler auf:"),
             error,
             {},
             QString::fromUtf8("Vermutlich benötigt das Spiel eine aktuellere Version von "
                               "Direct-X©,"),
             QStringLiteral("als auf Ihrem Rechner vorgefunden."),
             {},
             QString::fromUtf8("Häufig wird bei der Installation grafisch orientierter Spiele "
                               "automatisch "),
             QString::fromUtf8("eine aktuelle Version von Direct-X© installiert."),
             {},
             QString::fromUtf8("Eventuell befindet sich auch auf der CD, auf der Sie dieses "
                               "Spiel gefunden"),
             QString::fromUtf8("haben, eine installierbare Version von Direct-X©. "),
             {},
             QStringLiteral("Die aktuelle Version erhalten Sie auf der Download-Seite"),
             QStringLiteral("des Herstellers Ihres Betriebssystems.")});
    }
    return Error("Fatal Error!",
                 {QString::fromUtf8("Error on the initialization of Direct-X©:"),
                  error,
                  {},
                  QString::fromUtf8("This game needs a newer version of Direct-X©"),
                  QStringLiteral("as found on your computer."),
                  {},
                  QStringLiteral("Often when installing a grafical orientated game,"),
                  QString::fromUtf8("an up-to-date version of Direct-X© is automatically "
                                    "installed."),
                  {},
                  QStringLiteral("Eventually you will find on the CD, on which you have found"),
                  QString::fromUtf8("this game, a version of Direct-X© which can be installed."),
                  {},
                  QStringLiteral("You can get the current version from the download page"),
                  QStringLiteral("of your operating system's vendor.")});
}

}  // namespace grubnik::shell
