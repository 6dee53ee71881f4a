/**
 * Turns the free-form release text of an update (markdown written for a
 * release page) into short display lines: no list markers, no headings, no
 * link targets or bare addresses, no tracker keys or commit hashes.
 */
const LEADING_MARKERS = /^[\s*-]*/;
const HEADING = /^#{1,3}\s/;
const MARKDOWN_LINK = /\[([^\]]+)\]\(([^)]+)\)/g;
const WEB_ADDRESS = /https?:\/\/\S*/g;
const BOLD = /\*\*([^*]+)\*\*/g;
const TRACKER_KEY_LIST = /\(ZRV-\d+(?:,\s*ZRV-\d+)*\)/g;
const TRACKER_KEY = /ZRV-\d+/g;
const COMMIT_HASH = /\([0-9a-f]{7,}\)/g;
const WHITE_SPACE_RUN = /\s{2,}/g;
const STARTS_WITH_BOLD_REST = /^[^*]+\*\*/;

/**
 * Strips the list markers in front of a line. A line that opens with bold text
 * ("- **Cards** now ...") would lose the bold opener with the markers and keep
 * a stray closing "**"; the opener is given back so the bold pair unwraps whole.
 */
function stripMarkers(line: string): string {
  const prefix = LEADING_MARKERS.exec(line)?.[0] ?? "";
  let rest = line.slice(prefix.length);
  if (prefix.endsWith("**") && STARTS_WITH_BOLD_REST.test(rest)) rest = `**${rest}`;
  return rest.trim();
}

function cleanLine(line: string): string {
  return line
    .replace(MARKDOWN_LINK, "$1")
    .replace(WEB_ADDRESS, "")
    .replace(BOLD, "$1")
    .replace(TRACKER_KEY_LIST, "")
    .replace(TRACKER_KEY, "")
    .replace(COMMIT_HASH, "")
    .replace(WHITE_SPACE_RUN, " ")
    .trim();
}

export function cleanReleaseNotes(text: string): string[] {
  return text
    .split("\n")
    .map(stripMarkers)
    .filter((line) => line !== "" && !HEADING.test(line))
    .map(cleanLine)
    .filter((line) => line !== "");
}
