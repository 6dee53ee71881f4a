/*
 * Parses text into a RunFile by its describe() field table.
 */
#include "core/runfile/run_file.hpp"

namespace zorv::runfile {

Result<RunFile> parse_run_file(std::string_view text) { return json::read<RunFile>(text); }

}  // namespace zorv::runfile
