#pragma once
#include <string>

namespace bw {

class MyFileUtil {
public:
    // The whole file as text; "" when it does not exist.
    static std::string ReadFileByLine(const std::string& file_path);
    // Appends info and a line break, creating the file when missing.
    static void WriteFileByLine(const std::string& file_path, const std::string& info);

    // How a whole-file write ended.
    enum class WholeWrite { Stored, NotCreated, NotWritten, NotPlaced };
    // Writes `text` as the whole of `path` through `path` + ".temp" and a rename,
    // so a crash or a full disk never leaves a half file; every step is checked
    // (buffered bytes meet a full disk only when flushed) and nothing is left
    // behind on failure. `why` and `err` (errno) say what failed.
    static WholeWrite writeWholeFile(const std::string& path, const std::string& text, std::string& why, int& err);
};

}  // namespace bw
