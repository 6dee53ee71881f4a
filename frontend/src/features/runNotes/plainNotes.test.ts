import { describe, expect, it } from "vitest";
import { plainNotesText } from "./plainNotes";

describe("plainNotesText", () => {
  it.each([
    ["emphasis", "**Bold**, *it*, _em_ and ***both***", "Bold, it, em and both"],
    ["a mention reads as its label", "Took @[Strike](card:CARD.STRIKE_IRONCLAD) early", "Took Strike early"],
    ["a malformed mention reads as the viewer shows it", "@[s](card:card.strike) and @[t](event:EVENT.X)", "@s and @t"],
    ["entity codes read as the characters they stand for", "&lt;script&gt;alert(1)&lt;/script&gt; &amp;amp; &#169; &#x1F600;", "<script>alert(1)</script> &amp; © 😀"],
    ["raw tags go, their text stays", "<b>raw</b> <!-- note --><br/>end", "raw end"],
    ["links keep their text, pictures go", "[guide](https://x.test/g) ![pic](https://x.test/a.png) <https://x.test/auto>", "guide  https://x.test/auto"],
    ["block marks at line starts", "# Head\n\n> quote\n> > deeper\n\n- one\n* two\n1. first\n2) second\n\n---\n\ntext", "Head\n\nquote\ndeeper\n\none\ntwo\nfirst\nsecond\n\ntext"],
    ["code is shown as written", "```js\nconst a = **b**;\n```\nthen `co*de*` here", "const a = **b**;\nthen co*de* here"],
    ["escaped marks and lone stars are text", "\\*not em\\* 2 * 3 * 4 snake_case_name", "*not em* 2 * 3 * 4 snake_case_name"],
  ])("%s", (_name, markdown, plain) => {
    expect(plainNotesText(markdown)).toBe(plain);
  });
});
