// quirp-assetgen: writes every file of the game's asset table into a folder, the same bytes on
// every run. Usage: quirp-assetgen <folder> [--contact-sheet <file.png>] [--sound-stats]
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "assets.h"
#include "assets/asset_table.h"
#include "contact_sheet.h"
#include "sound_stats.h"

namespace {

// Opens in binary and truncates, so an existing file is replaced; a failed open or write leaves
// the stream bad and throws with the path.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

int run(int argc, char** argv) {
    std::filesystem::path folder;
    std::string sheetPath;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The flag takes the following argument as its path only when one follows; the first other
        // argument is the folder, and a second one throws.
        if (arg == "--contact-sheet" && i + 1 < argc) sheetPath = argv[++i];
        else if (arg == "--sound-stats") stats = true;
        else if (folder.empty()) folder = arg;
        else throw std::runtime_error("unexpected argument " + arg);
    }
    if (folder.empty()) throw std::runtime_error("usage: quirp-assetgen <folder> [--contact-sheet <file.png>] [--sound-stats]");
    // Creates any missing parent folders and does nothing if the folder already exists.
    std::filesystem::create_directories(folder);

    std::vector<gen::SheetEntry> sheet;
    for (const AssetSlot& a : pictureAssets) {
        gen::Picture p = gen::makePicture(a.file);
        // The PNG is encoded before the image is moved into the contact-sheet list below; swapping
        // these two steps would encode a moved-from image.
        writeFile(folder / a.file, gen::encodePng(p.image, p.format));
        sheet.push_back({a.file, std::move(p.image), false});
    }
    for (const AssetSlot& a : fontAssets) {
        gen::Picture p = gen::makeFontPicture(a.file);
        writeFile(folder / a.file, gen::encodePng(p.image, p.format));
        sheet.push_back({a.file, std::move(p.image), true});
    }
    // The header comes out once, before the rows for each sound and for the music.
    if (stats) std::cout << soundstats::tableHeader();
    for (const AssetSlot& a : soundAssets) {
        std::string bytes = gen::makeSound(a.file);
        if (stats) std::cout << gen::wavStats(a.file, bytes);
        writeFile(folder / a.file, bytes);
    }
    std::string musicStats;
    // A null pointer tells makeMusic to skip its statistics.
    writeFile(folder / musicFile, gen::makeMusic(stats ? &musicStats : nullptr));
    if (stats) std::cout << musicStats;
    writeFile(folder / highscoreFile, gen::makeHighscoreFile());
    // The sheet is written last, once it holds every picture and font; its path is taken as given,
    // not joined to the folder.
    if (!sheetPath.empty()) writeFile(sheetPath, gen::encodePng(gen::contactSheet(sheet), gen::PngFormat::Opaque));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        // Any exception thrown by run ends the program with its message and exit code 1.
        std::cerr << "quirp-assetgen: " << e.what() << "\n";
        return 1;
    }
}
