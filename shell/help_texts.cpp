// The texts of the ten help tabs, German and English. Each paragraph is shown centred.
#include "shell/help_pages.h"

namespace grubnik::shell {
namespace {

// Holds the help texts as two parallel tables, one per language, and hands out the one that
// HelpTabs is asked for. Both tables list the same ten topics in the same order, with the same
// number of paragraphs under each, so a tab index means the same topic in either language. Each
// table is built on the first request for its language and stays unchanged afterwards, and callers
// get a reference to it instead of a copy. A tab added, removed or moved in one table needs the
// same change in the other.
const std::vector<HelpTab>& GermanTabs() {
    // Inside a tab the first string is the title and the braced list holds the paragraphs. The
    // compiler joins adjacent literals, and a comma starts the next paragraph: Lösungstipps is
    // written as five literals but has three paragraphs. A lost comma silently merges two
    // paragraphs, and a continued line needs its space before the closing quote.
    static const std::vector<HelpTab> tabs = {
        {"Hauptmenü",
         {"Willkommen bei Grubnik!",
          "Im Hauptmenü wählen Sie einen Eintrag mit den Pfeiltasten Auf und Ab oder mit der Maus "
          "und starten ihn mit Return. Das geht, sobald ein Spieler-Name eingetragen ist.",
          "NAME, GRUPPE und LEVEL stellen Sie mit den Pfeiltasten Links und Rechts um.",
          "Steht bei NAME noch \"????\", legt Return dort einen neuen Spieler an.",
          "Auf einem langsamen Rechner laufen das Spiel und die Level-Zeit gemeinsam langsamer: "
          "Sie verlieren dadurch keine Zeit."}},
        {"Allgemeines",
         {"Grubnik gräbt sich durch Schnee (hell) und Erde (gelbbraun).",
          "Manches sammelt er für Punkte ein, manches kann er schieben, vieles ist tödlich, und "
          "einiges verwandelt sich in etwas Neues, wenn es zerstört wird. Probieren Sie aus, was "
          "was ist!",
          "Der Ausgang öffnet sich, sobald genug eingesammelt ist. Gelöst ist ein Level, wenn "
          "Grubnik den offenen Ausgang erreicht, bevor die Zeit abläuft.",
          "Mit Escape geht es zurück ins Menü."}},
        {"Steuerung",
         {"Grubnik läuft mit den Pfeiltasten.",
          "Halten Sie Strg gedrückt, nimmt oder gräbt er das Nachbarfeld in Pfeilrichtung, "
          "ohne sich von der Stelle zu rühren.",
          "Umschalt mit einer Pfeiltaste zündet eine eingesammelte Stange Dynamit.",
          "Sitzt Grubnik hoffnungslos fest, verlässt zweimal Escape das Level.",
          "Die Leertaste hält das Spiel an und lässt es weiterlaufen."}},
        {"Gruppen und Levels",
         {"Die Levels sind in Gruppen geordnet. Gruppen und Levels verlangen Unterschiedliches: "
          "Geschick, Reaktion, Knobelei und manchmal ein wenig Glück.",
          "Die Levels einer Gruppe werden der Reihe nach gespielt. Ist ein Level gelöst, öffnet "
          "sich das nächste."}},
        {"Lösungstipps",
         {"Jedes Level wurde darauf geprüft, dass es lösbar ist.",
          "Zu vielen Levels gibt es Tipps. Sie erscheinen als Glühbirnen unten in der "
          "Informationsleiste.",
          "Nach jeweils fünf gescheiterten Versuchen wird der nächste Tipp frei: Seine Birne "
          "leuchtet auf. Die Zifferntaste mit seiner Nummer zeigt ihn an."}},
        {"Tutorium",
         {"Die Gruppe Tutorium führt in die Steuerung und in die Elemente des Spiels ein.",
          "Alle ihre Levels sind von Anfang an offen.",
          "Programm-Updates können neue Tutorium-Levels mitbringen; sie werden nach dem Laden "
          "angekündigt.",
          "Fragezeichen halten das Spiel an und zeigen einen erklärenden Text."}},
        {"Server-Benutzerkonto",
         {"Wer in die globalen Bestenlisten möchte, braucht ein Benutzerkonto auf dem "
          "Grubnik-Server. Dort erscheinen Ihre Ergebnisse unter Ihrem Nickname.",
          "Ihre Angaben bleiben auf dem Server und werden nicht weitergegeben."}},
        {"Bestenlisten",
         {"An einem Rechner können mehrere Spieler eingerichtet werden.",
          "Die lokalen Bestenlisten bleiben auf diesem Rechner.",
          "Mit einem Server-Benutzerkonto kann sich jeder Spieler einen weltweit einmaligen "
          "Nickname aussuchen und gute Ergebnisse in die globalen Bestenlisten eintragen."}},
        {"Internetzugang",
         {"Zum Spielen brauchen Sie kein Internet.",
          "Besteht eine Verbindung, sucht das Programm beim Start nach einer neueren Version und "
          "nach neuen Tutorium-Levels und lädt sie.",
          "Die globalen Bestenlisten gibt es nur mit Verbindung."}},
        {"Sonstiges",
         {"Auf einem langsamen Rechner läuft das Spiel langsamer, die Level-Zeit aber auch: "
          "Sie haben also immer genauso viel Zeit.",
          "Viel Spaß mit Grubnik!"}},
    };
    // The static vector lives until the program ends, so the reference outlasts the call. As the
    // vector is const, references to single tabs and paragraphs hold as well.
    return tabs;
}

// Follows GermanTabs entry by entry. Nothing but the position ties a title to its translation:
// index 4 is Lösungstipps there and Hints of solution here.
const std::vector<HelpTab>& EnglishTabs() {
    // Several sentences restate rules kept in code. The slow computer text rests on FramePacer not
    // making up missed frames, the space bar text on PauseLatch, and the digit keys for tips on
    // the key table of KeyState, which knows the digits 1 to 7. A change to those rules needs new
    // wording in both tables.
    static const std::vector<HelpTab> tabs = {
        {"Main menu",
         {"Welcome to Grubnik!",
          "In the main menu, choose an item with the Up and Down arrow keys or with the mouse, "
          "and start it with Return. This works once a player name has been entered.",
          "NAME, GROUP and LEVEL change with the Left and Right arrow keys.",
          "While NAME still shows \"????\", Return on it creates a new player.",
          "On a slow computer the game and the level time slow down together, so you lose no "
          "time."}},
        {"General information",
         {"Grubnik digs his way through snow (light) and earth (yellow-brown).",
          "Some things he collects for points, some he can push, many are deadly, and some turn "
          "into something new when they are destroyed. Find out which is which!",
          "The exit opens once enough has been collected. A level is solved when Grubnik reaches "
          "the open exit before the time runs out.",
          "Escape takes you back to the menu."}},
        {"Controlling",
         {"Grubnik moves with the arrow keys.",
          "Hold Ctrl and he takes or digs the neighbouring field in the arrow's direction without "
          "moving.",
          "Shift with an arrow key lights a stick of dynamite he has collected.",
          "If Grubnik is hopelessly stuck, press Escape twice to leave the level.",
          "The space bar pauses the game and resumes it."}},
        {"Groups and levels",
         {"The levels come in groups. Groups and levels ask for different things: skill, "
          "reaction, puzzling and sometimes a little luck.",
          "The levels of a group are played in order. Solving a level opens the next one."}},
        {"Hints of solution",
         {"Every level has been tested to be solvable.",
          "Many levels have tips. They appear as light bulbs at the bottom of the information "
          "panel.",
          "After every five failed attempts the next tip opens: its bulb lights up. Press the "
          "digit key with its number to read it."}},
        {"Tutorial",
         {"The tutorial group introduces the controls and the elements of the game.",
          "All of its levels are open from the start.",
          "Program updates may bring new tutorial levels; they are announced after loading.",
          "Question marks pause the game and show a text that explains what comes next."}},
        {"Server account",
         {"To enter the global high score tables you need an account on the Grubnik server. "
          "Your scores appear there under your nickname.",
          "Your data stays on the server and is not passed on."}},
        {"High score table",
         {"Several players can be set up on one computer.",
          "The local high score tables stay on this computer.",
          "With a server account every player can choose a nickname that is unique worldwide and "
          "enter good scores in the global tables."}},
        {"Internet access",
         {"You do not need the internet to play.",
          "When a connection exists, the program looks for a newer version and for new tutorial "
          "levels at start and loads them.",
          "The global high score tables need the connection."}},
        {"Miscellaneous",
         {"On a slow computer the game runs slower, and so does the level time: you always have "
          "just as much time.",
          "Have fun with Grubnik!"}},
    };
    // Although it has the same name as the one in GermanTabs, this static is a separate object,
    // and building one table leaves the other alone.
    return tabs;
}

}  // namespace

// The result belongs to the language passed in this call. After a language change the caller has
// to ask again, since a reference kept from before still names the other table. Repeated calls for
// one language give the same vector, so asking each time rebuilds nothing.
const std::vector<HelpTab>& HelpTabs(Language language) {
    // Only the chosen branch runs, so the table of a language that is not requested is not built.
    // Both branches are lvalues of the same type, which lets the conditional yield a reference
    // without copying. A value other than German falls to English, as in LanguageFromLocale.
    return language == Language::German ? GermanTabs() : EnglishTabs();
}

}  // namespace grubnik::shell
