// Stands in for the game program: it leaves a file named "started" beside itself, so a test sees
// that the launcher started it.
#include <filesystem>
#include <fstream>

int main(int, char* argv[]) {
    const auto beside = std::filesystem::absolute(argv[0]).parent_path() / "started";
    std::ofstream(beside) << "started\n";
    return 0;
}
