/*
 * Builds the asset table from loaded files, then can expose it through the runtime's pointer-based
 * structures. The perfect hash comes first, because its slot order decides the order of the
 * compressed entries.
 */
#include "table_builder.hpp"

#include <algorithm>

#include "compress.hpp"
#include "perfect_hash.hpp"
#include "script_sources.hpp"

namespace zorv::assetgen {

Result<BuiltTable> build_table(const std::vector<SourceFile>& files) {
  std::vector<std::string> keys;
  keys.reserve(files.size());
  for (const auto& f : files) keys.push_back(f.path);
  auto phf = build_perfect_hash(keys);
  if (!phf) return fail(phf.error());

  BuiltTable out;
  out.hash_key = phf->key;
  out.displacements = phf->displacements;
  // Entry i must be the file that hashes to slot i, so the loop follows the slots and not the
  // input order.
  for (std::size_t k : phf->slot_to_key) {
    auto stored = brotli_compress(files[k].bytes);
    if (!stored) return fail(files[k].path + ": " + stored.error());
    out.entries.push_back(BuiltEntry{files[k].path, std::move(*stored)});
  }

  std::vector<const SourceFile*> scripts;
  for (const auto& f : files) {
    if (is_script_path(f.path)) scripts.push_back(&f);
  }
  std::sort(scripts.begin(), scripts.end(),
            [](const SourceFile* a, const SourceFile* b) { return script_path_less(a->path, b->path); });
  // The digest covers the original bytes, not the brotli form stored in the entries.
  for (const SourceFile* s : scripts) out.script_sources.push_back(sha256_source(s->bytes));
  return out;
}

// The argument is moved into built_ first, so the entries' data pointers refer to storage this
// object keeps.
LoadedTable::LoadedTable(BuiltTable built) : built_(std::move(built)) {
  for (const auto& [d1, d2] : built_.displacements) displacements_.push_back(context::Displacement{d1, d2});
  for (const auto& e : built_.entries) entries_.push_back(context::AssetEntry{e.path, e.stored.data(), e.stored.size()});
  for (const auto& s : built_.script_sources) {
    sources_.push_back(context::ScriptSource{context::ScriptSource::Kind::Script, s});
  }
  // Array addresses are taken only after the vectors are full, since a later push_back could
  // reallocate and leave them dangling.
  table_.index = {built_.hash_key, displacements_.data(), displacements_.size(), entries_.data(), entries_.size()};
  table_.script_sources = sources_.data();
  table_.script_source_count = sources_.size();
  table_.page_sources = {};  // no page carries inline script or style
}

}  // namespace zorv::assetgen
