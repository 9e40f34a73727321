// The floor of a first run of generate, what it cannot do without: read
// every file of the values folders of RES, and write the files it makes
// (their bytes taken from MADE, a copy made by a run before) under OUT,
// syncing the file system once, as the run does for its files. With
// --each, also what the save routine does for each file on top: each is
// written under a temporary name, synced on its own (which reports its own
// write-back error) and renamed over its target.
// Usage: bench_first_run_floor [--each] RES MADE OUT
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// .NAME.tmp beside target.
fs::path temporaryOf(const fs::path &target)
{
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp";
    return target.parent_path() / name;
}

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
    const bool each = argc == 5 && std::string(argv[1]) == "--each";
    if (each)
        ++argv;
    else if (argc != 4) {
        std::fprintf(stderr, "usage: bench_first_run_floor [--each] RES MADE OUT\n");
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
    std::vector<int> open_;
    for (const fs::path &file : made) {
        const std::string bytes = contentOf(fs::path(argv[2]) / file);
        const fs::path target = fs::path(argv[3]) / file;
        fs::create_directories(target.parent_path());
        const fs::path written = each ? temporaryOf(target) : target;
        const int fd = open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            return 1;
        if (each)
            open_.push_back(fd);
        else
            close(fd);
    }
    const int out = open(argv[3], O_RDONLY);
    syncfs(out);
    close(out);
    for (size_t i = 0; i < open_.size(); ++i) {
        const fs::path target = fs::path(argv[3]) / made[i];
        fsync(open_[i]);
        close(open_[i]);
        fs::rename(temporaryOf(target), target);
    }
    return read > 0 ? 0 : 1;
}
