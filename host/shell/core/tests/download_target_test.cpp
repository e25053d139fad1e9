// Where a download lands: the folder, a plain name, and never over an existing file.
#include <gtest/gtest.h>

#include <fstream>
#include <system_error>

#include <stdlib.h>

#include "download_target.hpp"

namespace lexivo::shell {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed with its contents when the test ends, failed checks
// included. mkdtemp writes the final name over the X's, hence the modifiable string.
struct TempDir {
    fs::path path;
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "lexivo-dl-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next line runs.
void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string read(const fs::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// "../../.bashrc" is cut after its last slash, "dossier/" has nothing left after it, and ".." has
// no slash but is refused as a name.
TEST(DownloadFileName, KeepsOnlyAPlainName)
{
    const struct { const char* suggested; const char* name; } cases[] = {
        {"Assignation.pdf", "Assignation.pdf"},
        {"Conclusions d'appel – « Ève ».pdf", "Conclusions d'appel – « Ève ».pdf"},
        {"../../.bashrc", ".bashrc"},
        {"/etc/passwd", "passwd"},
        {"dossier/", "document"},
        {"..", "document"},
        {"", "document"},
    };
    for (const auto& c : cases) EXPECT_EQ(download_file_name(c.suggested), c.name) << c.suggested;
}

TEST(NumberedFileName, NumbersBeforeTheExtension)
{
    const struct { const char* name; int n; const char* numbered; } cases[] = {
        {"Assignation.pdf", 1, "Assignation.pdf"},
        {"Assignation.pdf", 2, "Assignation (2).pdf"},
        {"archive.tar.gz", 3, "archive.tar (3).gz"},
        {"LISEZMOI", 2, "LISEZMOI (2)"},
        {".bashrc", 2, ".bashrc (2)"},
    };
    for (const auto& c : cases) EXPECT_EQ(numbered_file_name(c.name, c.n), c.numbered) << c.name << ' ' << c.n;
}

TEST(DownloadFolder, DesktopFolderThenTelechargementsThenHome)
{
    TempDir home;
    // This folder need not exist: a folder named by the desktop is returned without a look at the
    // disk.
    EXPECT_EQ(download_folder("/srv/partage/dl", home.path), fs::path("/srv/partage/dl"));
    // Téléchargements does not exist yet, so null and empty both fall through to home. Once it is
    // created below, the same call answers differently.
    EXPECT_EQ(download_folder(nullptr, home.path), home.path);
    EXPECT_EQ(download_folder("", home.path), home.path);
    fs::create_directory(home.path / "Téléchargements");
    EXPECT_EQ(download_folder(nullptr, home.path), home.path / "Téléchargements");
}

TEST(ReserveDownloadPath, NeverTakesANameInUse)
{
    TempDir dir;
    const auto folder = dir.path / "Téléchargements";
    fs::create_directories(folder);
    write(folder / "Assignation.pdf", "déjà là");

    // Candidate 1 meets the existing file, so candidate 2 is created. That empty file then makes
    // the next call move on to 3.
    const auto second = reserve_download_path(folder, "Assignation.pdf");
    EXPECT_EQ(second, folder / "Assignation (2).pdf");
    // A second download of the same name started before the first finished.
    EXPECT_EQ(reserve_download_path(folder, "Assignation.pdf"), folder / "Assignation (3).pdf");
    EXPECT_EQ(read(folder / "Assignation.pdf"), "déjà là");
    EXPECT_EQ(fs::file_size(second), 0u);
    // The folder "neuf" is missing beforehand, so this also covers its creation, and the first
    // candidate is free.
    EXPECT_EQ(reserve_download_path(dir.path / "neuf", "a.pdf"), dir.path / "neuf" / "a.pdf");
}

TEST(ReserveDownloadPath, ThrowsWhenTheFolderCannotBeMade)
{
    TempDir dir;
    write(dir.path / "fichier", "pas un dossier");
    // A regular file stands where the folder should be, here as the folder itself and below as its
    // parent. filesystem_error derives from std::system_error, so the check holds whether making
    // the folder or opening the file reports the fault.
    EXPECT_THROW(reserve_download_path(dir.path / "fichier", "a.pdf"), std::system_error);
    EXPECT_THROW(reserve_download_path(dir.path / "fichier" / "sous", "a.pdf"), std::system_error);
}

}  // namespace
}  // namespace lexivo::shell
