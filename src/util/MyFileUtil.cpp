/*
 * Reads a file whole and adds lines at its end, opening the file anew on each call, so no handle
 * or position is kept between calls.
 */
#include "util/MyFileUtil.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace bw {

std::string MyFileUtil::ReadFileByLine(const std::string& file_path) {
    std::ifstream in(file_path, std::ios::binary);
    if (!in) return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void MyFileUtil::WriteFileByLine(const std::string& file_path, const std::string& info) {
    std::ofstream out(file_path, std::ios::app | std::ios::binary);
    if (out) out << info << '\n';
    // Pushes buffered bytes out now, so the check below sees a failed write as well as a failed
    // open.
    out.flush();
    if (!out) Log::error("MyFileUtil.WriteFileByLine: cannot write " + file_path);
}

}  // namespace bw
