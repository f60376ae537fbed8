// Texts of the online messages, both languages side by side.
#include "shell/online_texts.h"

namespace grubnik::shell {
namespace {

// Puts together the specifications of the online message boxes in German or English; nothing is
// shown here, the caller gets a value. Lines reads its literals as UTF-8, because the German ones
// contain umlauts, and turns an empty literal into an empty line. YesNo gives the two questions
// their kind and buttons, while the nickname messages are warnings or errors that name no buttons.
// The tutorial message is the exception: its words are handed in ready-made.
QStringList Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) list << QString::fromUtf8(line);
    return list;
}

QString Quoted(const QString& text) {
    return QStringLiteral("\"%1\"").arg(text);
}

// The yes button must stay first, as callers take the first button for a yes. By Qt's convention
// the ampersand marks the shortcut letter: J and N in German, Y and N in English.
kit::MessageSpec YesNo(Language language, const char* title, QStringList lines) {
    const bool german = language == Language::German;
    return {kit::MessageKind::Question,
            QString::fromUtf8(title),
            std::move(lines),
            {german ? QStringLiteral("&Ja") : QStringLiteral("&Yes"),
             german ? QStringLiteral("&Nein") : QStringLiteral("&No")},
            {},
            false};
}

// In German the nickname has a line of its own, in English it ends the first line, so the two
// lists differ in length and are written out separately.
kit::MessageSpec DuplicateNickname(const QString& nickname, Language language) {
    if (language == Language::German) {
        return {kit::MessageKind::Warning,
                QStringLiteral("Doppelter Nickname!"),
                {QStringLiteral("Den eingegebenen Nicknamen"), Quoted(nickname),
                 QStringLiteral("gibt es bereits auf dem Grubnik-Server!"), QString(),
                 QStringLiteral("Geben Sie einen anderen Nicknamen an."), QString()},
                {},
                {},
                false};
    }
    return {kit::MessageKind::Warning,
            QStringLiteral("Nickname already exists!"),
            {QStringLiteral("The nickname ") + Quoted(nickname),
             QStringLiteral("already exists on the Grubnik sever!"), QString(),
             QStringLiteral("Try another name.")},
            {},
            {},
            false};
}

}  // namespace

kit::MessageSpec NicknameMessageSpec(NicknameMessage message, const QString& nickname,
                                     Language language) {
    const bool german = language == Language::German;
    switch (message) {
        case NicknameMessage::NotSaved:
            // Two literals side by side join into one line of text; only a comma starts the next
            // line.
            return {kit::MessageKind::Error,
                    german ? QStringLiteral("Fehler beim Speichern!")
                           : QStringLiteral("Error saving name!"),
                    german ? Lines({"Der Nickname konnte nicht auf dem Grubnik-Server gespeichert "
                                    "werden.",
                                    "", "Versuchen Sie es ggf. später noch einmal."})
                           : Lines({"The nickname could not be saved on the Grubnik server.", "",
                                    "Please try again later."}),
                    {},
                    {},
                    false};
        case NicknameMessage::Duplicate:
            return DuplicateNickname(nickname, language);
        // Empty leaves the switch for the return below, which also covers a value outside the
        // enumeration. With no default case, a compiler can report a new enumerator that has been
        // forgotten here.
        case NicknameMessage::Empty:
            break;
    }
    return {kit::MessageKind::Warning,
            german ? QStringLiteral("Kein Nickname angegeben!")
                   : QStringLiteral("No nickname specified!"),
            german ? Lines({"Wenn ein Eintrag in die globalen Bestenlisten erfolgen soll,",
                            "so muss ein Nickname angegeben werden."})
                   : Lines({"If you would like to be listed on the global high score table,",
                            "you have to enter a nickname."}),
            {},
            {},
            false};
}

kit::MessageSpec AccountQuestion(Language language) {
    if (language == Language::German) {
        return YesNo(language, "Benutzerkonto anlegen?",
                     Lines({"Damit Sie sich in die globalen Bestenlisten eintragen können,",
                            "benötigen Sie ein Benutzerkonto auf dem Grubnik-Server.", "",
                            "Möchten Sie nun ein Benutzerkonto anlegen?"}));
    }
    return YesNo(language, "Open an account?",
                 Lines({"In order to register your score on the global high score table",
                        "you need an account on the Grubnik-Server.", "",
                        "Do you want to open an account now?"}));
}

kit::MessageSpec GlobalEntryQuestion(std::int32_t score, std::int32_t place, Language language) {
    if (language == Language::German) {
        return YesNo(
            language, "Eintrag in Bestenliste?",
            {QStringLiteral("Mit der Punktzahl %1 würden Sie im Moment in der globalen Bestenliste")
                 .arg(score),
             QStringLiteral("auf den %1. Platz  eingetragen.").arg(place), QString(),
             QStringLiteral("Soll Ihre Ergebnis in die globale Bestenliste eingetragen werden?")});
    }
    // The first arg fills the lowest marker, %1, and the second fills %2, so the score has to come
    // before the place: 1250 and 7 give a score of 1250 and the 7. position. The German text keeps
    // them in separate strings, each with its own %1.
    return YesNo(
        language, "Add to highscore list?",
        {QStringLiteral("With the current score of %1 you would reach the %2. position")
             .arg(score)
             .arg(place),
         QStringLiteral("in the global highscore list."), QString(),
         QStringLiteral("Do you want your score to be entered on the global highcrore list?")});
}

kit::MessageSpec TutorialMessageSpec(const server::MessageText& text) {
    // Only the title and the lines are set; the kind, the buttons and the rest keep the defaults
    // of MessageSpec. fromStdString reads the text as UTF-8, and the lines keep their order.
    kit::MessageSpec spec;
    spec.Title = QString::fromStdString(text.Title);
    for (const std::string& line : text.Lines) spec.Lines << QString::fromStdString(line);
    return spec;
}

}  // namespace grubnik::shell
