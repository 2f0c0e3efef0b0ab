/*
 * Reads, appends to and replaces whole files. All three open in binary mode, so line breaks pass
 * through untranslated and the byte count can be checked after a write.
 */
#include "util/MyFileUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
    // Flushing before the test brings a failed buffered write into the stream's state, where the
    // check below sees it.
    out.flush();
    if (!out) Log::error("MyFileUtil.WriteFileByLine: cannot write " + file_path);
}

MyFileUtil::WholeWrite MyFileUtil::writeWholeFile(const std::string& path, const std::string& text, std::string& why,
                                                  int& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string temp = path + ".temp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        err = errno;
        why = "cannot create " + temp + ": " + std::strerror(err);
        return WholeWrite::NotCreated;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    err = written ? 0 : errno;
    // The later steps record errno only while nothing has failed yet, so the first cause is the
    // one reported; the file is closed in either case.
    if (std::fflush(f) != 0 && written) {
        written = false;
        err = errno;
    }
    if (std::fclose(f) != 0 && written) {
        written = false;
        err = errno;
    }
    // If the size cannot be read, file_size returns the largest value, which also counts as a
    // failed write.
    if (written && fs::file_size(temp, ec) != text.size()) {
        written = false;
        err = EIO;
    }
    if (!written) {
        why = "cannot write " + temp + ": " + std::strerror(err);
        fs::remove(temp, ec);
        return WholeWrite::NotWritten;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        why = "cannot put " + path + " in place: " + ec.message();
        fs::remove(temp, ec);
        return WholeWrite::NotPlaced;
    }
    return WholeWrite::Stored;
}

}  // namespace bw
