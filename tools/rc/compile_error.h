// The one failure of the resource compiler: where (file and line) and what.
// The first error ends the compilation; main prints it as FILE:LINE: MESSAGE.
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

class CompileError : public std::runtime_error {
public:
    CompileError(std::string file, int line, const std::string& message)
        : std::runtime_error(message), m_file(std::move(file)), m_line(line) {}

    const std::string& file() const { return m_file; }
    int line() const { return m_line; }
    // FILE:LINE: MESSAGE, or FILE: MESSAGE for a file that could not be read at all.
    std::string report() const {
        const std::string where = m_line > 0 ? m_file + ":" + std::to_string(m_line) : m_file;
        return where + ": " + what();
    }

private:
    std::string m_file;
    int m_line;
};

}  // namespace rc
