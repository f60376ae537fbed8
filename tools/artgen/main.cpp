// grubnik-artgen: draws every sprite sheet, panel symbol, the picture font, the splash and the
// icon as PNG files (deterministic), and optionally a labelled contact sheet for review.
#include "assets/asset_names.h"
#include "engine/sheets.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/extras.h"
#include "tools/artgen/preview.h"
#include "tools/artgen/recipes.h"

#include <CLI/CLI.hpp>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace grubnik::tools {
namespace {

constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// An empty string means that this output is not wanted; main insists on at least one of the two.
struct Options {
    std::string outDir;
    std::string contactSheet;
};

// A finished sheet together with its frame count, which the contact sheet prints in the label.
struct Rendered {
    QImage picture;
    int frames = 0;
};

using RenderedSet = std::map<std::string, Rendered, std::less<>>;

// Looks the name up in SheetTable, then in ComposingSheets, and leaves the remaining names to
// ExtraSheetFrames. `rows` is set to 1 at the start because that last path does not touch it.
int FramesOf(std::string_view name, int& rows) {
    rows = 1;
    const auto find = [&](const auto& table) -> const SheetInfo* {
        for (const SheetInfo& info : table) {
            if (info.Name == name) return &info;
        }
        return nullptr;
    };
    const SheetInfo* info = find(SheetTable);
    if (info == nullptr) info = find(ComposingSheets);
    if (info == nullptr) return ExtraSheetFrames(name);
    rows = info->Rows;
    return info->Frames;
}

// Draws what the name tables ask for, not what the recipes offer: a recipe whose name is in none
// of the tables is passed over without a message. A wanted name without a recipe is reported and
// skipped, so a single run lists all the gaps, and the false result later turns into exit code 1.
bool RenderAll(RenderedSet& out) {
    std::map<std::string_view, SheetRecipe> recipes;
    // emplace keeps the first entry, so of two recipes with the same name the earlier one wins.
    for (const SheetRecipe& r : AllRecipes()) recipes.emplace(r.name, r);
    std::vector<std::string_view> wanted;
    for (const SheetInfo& info : SheetTable) wanted.push_back(info.Name);
    for (const SheetInfo& info : ComposingSheets) wanted.push_back(info.Name);
    for (std::string_view n : GemMaskSheets) wanted.push_back(n);
    for (std::string_view n : SymbolNames) wanted.push_back(n);
    bool complete = true;
    for (std::string_view name : wanted) {
        const auto it = recipes.find(name);
        if (it == recipes.end()) {
            std::fprintf(stderr, "grubnik-artgen: no recipe for %.*s\n",
                         static_cast<int>(name.size()), name.data());
            complete = false;
            continue;
        }
        int rows = 1;
        const int frames = FramesOf(name, rows);
        SheetCanvas canvas(frames, rows);
        it->second.draw(canvas);
        // FinishKeyed runs once here, after the recipe has drawn, so the files, the previews and
        // the contact sheet all get the finished picture.
        out[std::string(name)] = {FinishKeyed(canvas.Image()), frames};
    }
    return complete;
}

bool Save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "grubnik-artgen: cannot write %s\n", qPrintable(path));
    return false;
}

// The desktop's icon theme wants the icon at each of its usual sizes, scaled down smoothly here
// rather than blurred by whatever shows it.
bool WriteIconSizes(const QImage& icon, QDir& dir) {
    // mkpath also succeeds when the folder is already there, so a repeated run into the same place
    // works.
    if (!dir.mkpath("icons")) return false;
    bool ok = true;
    for (const int size : IconSizes) {
        // Scales each size from the full icon and not from the previous size, so that the losses
        // do not add up.
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Save stands to the left of && so that it still runs after an earlier failure; the other
        // way round, one bad file would suppress the rest.
        ok = Save(scaled, dir.filePath(QString("icons/icon-%1.png").arg(size))) && ok;
    }
    return ok;
}

bool WriteAll(const RenderedSet& sheets, const QImage& font, const QImage& splash,
              const QImage& icon, const QString& outDir) {
    QDir dir(outDir);
    // mkpath creates missing parents as well, so the output folder itself need not exist
    // beforehand. Without these folders nothing is written at all.
    if (!dir.mkpath("sheets") || !dir.mkpath("symbols")) return false;
    bool ok = true;
    for (const auto& [name, r] : sheets) {
        // The folder depends on the name alone: what is listed in SymbolNames goes to symbols, the
        // rest to sheets.
        const bool isSymbol =
            std::find(SymbolNames.begin(), SymbolNames.end(), name) != SymbolNames.end();
        const QString sub = isSymbol ? "symbols/" : "sheets/";
        ok = Save(r.picture, dir.filePath(sub + QString::fromStdString(name) + ".png")) && ok;
    }
    ok = Save(font, dir.filePath("font.png")) && ok;
    ok = Save(splash, dir.filePath("splash.png")) && ok;
    // The smaller icons are tried only after icon.png has been saved. `ok` comes last and brings
    // in the failures from before.
    return Save(icon, dir.filePath("icon.png")) && WriteIconSizes(icon, dir) && ok;
}

// Collects the labelled pictures in reading order: scenes as in play, then the sheets, then font,
// splash and icon reduced in size. The last member is Cell for sheets made of frames and 0 for
// whole pictures.
QImage Overview(const RenderedSet& sheets, const SheetLookup& lookup, const QImage& font,
                const QImage& splash, const QImage& icon) {
    std::vector<LabelledPicture> items;
    items.push_back({"in play: soft edges, sprites on the background", PreviewField(lookup), 0});
    items.push_back(
        {"in play: gems in wall tiles 4, 18, 19, 20, 21", PreviewGemsInWalls(lookup), 0});
    items.push_back({"in play: time switch, coin, numbered doors on the six colours",
                     PreviewOverlays(lookup), 0});
    const auto add = [&](std::string_view name) {
        const auto it = sheets.find(name);
        // A sheet that RenderAll had to skip is simply left out, so the contact sheet can still be
        // made from an incomplete set.
        if (it == sheets.end()) return;
        items.push_back({QString("%1 (%2)")
                             .arg(QString::fromUtf8(name.data(), static_cast<int>(name.size())))
                             .arg(it->second.frames),
                         it->second.picture, Cell});
    };
    // Walks the tables again instead of the map, which would give alphabetical order.
    for (const SheetInfo& info : SheetTable) add(info.Name);
    for (const SheetInfo& info : ComposingSheets) add(info.Name);
    for (std::string_view n : GemMaskSheets) add(n);
    for (std::string_view n : SymbolNames) add(n);
    items.push_back({"font (at 1/2)",
                     font.scaled(font.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                     0});
    items.push_back(
        {"splash (at 1/2)",
         splash.scaled(splash.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 0});
    items.push_back({"icon (at 1/4)",
                     icon.scaled(icon.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                     0});
    return ComposeContactSheet(items);
}

// Renders everything in memory first and then writes the outputs asked for. An incomplete set is
// still written, but the exit code is 1.
int Run(const Options& options) {
    // Has to come before the first drawing with text, and needs the QGuiApplication that main has
    // created. Qt reports a failure as -1.
    if (QFontDatabase::addApplicationFont(FontFile) < 0) {
        std::fprintf(stderr, "grubnik-artgen: cannot load %s\n", FontFile);
        return 1;
    }
    RenderedSet sheets;
    const bool complete = RenderAll(sheets);
    // Holds a reference to `sheets`, so it may be used only while that map lives and after
    // RenderAll has filled it. An unknown name gives a null image.
    const SheetLookup lookup = [&](std::string_view name) {
        const auto it = sheets.find(name);
        return it == sheets.end() ? QImage() : it->second.picture;
    };
    const QImage font = MakeFontPicture();
    const QImage splash = MakeSplash(lookup);
    const QImage icon = MakeIcon();
    bool ok = complete;
    if (!options.outDir.empty()) {
        ok = WriteAll(sheets, font, splash, icon, QString::fromStdString(options.outDir)) && ok;
    }
    if (!options.contactSheet.empty()) {
        ok = Save(Overview(sheets, lookup, font, splash, icon),
                  QString::fromStdString(options.contactSheet)) &&
             ok;
    }
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace grubnik::tools

int main(int argc, char** argv) {
    CLI::App cli{"Draws the sprite sheets, symbols, picture font, splash and icon."};
    grubnik::tools::Options options;
    cli.add_option("--out", options.outDir, "folder for the PNG files");
    cli.add_option("--contact-sheet", options.contactSheet, "write a labelled overview PNG");
    CLI11_PARSE(cli, argc, argv);
    // Exit code 2 marks a call without any output to make, as against 1 for a run that failed.
    if (options.outDir.empty() && options.contactSheet.empty()) {
        std::fprintf(stderr, "grubnik-artgen: give --out DIR and/or --contact-sheet FILE\n");
        return 2;
    }
    // Qt picks its platform plugin while the application object is built, so this must be set
    // before that. "offscreen" needs no display, and it replaces a value the caller may have set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; build machines often have none.
    const QTemporaryDir runtimeDir;
    // A runtime folder that is already set is respected. `runtimeDir` is declared before `app`, so
    // it is destroyed, and its folder deleted, after the application has gone.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid()) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    QGuiApplication app(argc, argv);
    return grubnik::tools::Run(options);
}
