#pragma once
#include <string>

namespace bw {

class MyFileUtil {
public:
    // The whole file as text; "" when it does not exist.
    static std::string ReadFileByLine(const std::string& file_path);
    // Appends info and a line break, creating the file when missing.
    static void WriteFileByLine(const std::string& file_path, const std::string& info);
};

}  // namespace bw
