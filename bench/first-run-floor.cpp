// The floor of a first run of generate, what it cannot do without: read
// every file of the values folders of RES, and write the files it makes
// (their bytes taken from MADE, a copy made by a run before) under OUT,
// syncing the file system once, as the run does for its files.
// Usage: bench_first_run_floor RES MADE OUT
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path &path)
{
    std::string content;
    const int fd = open(path.c_str(), O_RDONLY);
    char buffer[65536];
    for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, size_t(n));
    if (fd >= 0)
        close(fd);
    return content;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_first_run_floor RES MADE OUT\n");
        return 2;
    }
    size_t read = 0;
    for (const fs::directory_entry &folder : fs::directory_iterator(argv[1])) {
        if (!folder.is_directory() || folder.path().filename().string().rfind("values", 0) != 0 ||
            folder.path().filename().string().find("-sw") != std::string::npos)
            continue;
        for (const fs::directory_entry &file : fs::directory_iterator(folder.path()))
            read += contentOf(file.path()).size();
    }
    std::vector<fs::path> made;
    for (const fs::directory_entry &file : fs::recursive_directory_iterator(argv[2])) {
        if (file.is_regular_file())
            made.push_back(fs::relative(file.path(), argv[2]));
    }
    for (const fs::path &file : made) {
        const std::string bytes = contentOf(fs::path(argv[2]) / file);
        const fs::path target = fs::path(argv[3]) / file;
        fs::create_directories(target.parent_path());
        const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            return 1;
        close(fd);
    }
    const int out = open(argv[3], O_RDONLY);
    syncfs(out);
    close(out);
    return read > 0 ? 0 : 1;
}
