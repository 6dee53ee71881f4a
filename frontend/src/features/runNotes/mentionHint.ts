import { MENTION_HINT_KEY } from "./mentions";

/** Whether the user closed the mention hint for good; an unreadable key counts as not closed. */
export function isMentionHintDismissed(): boolean {
  try {
    return localStorage.getItem(MENTION_HINT_KEY) === "1";
  } catch {
    return false;
  }
}

export function dismissMentionHint(): void {
  try {
    localStorage.setItem(MENTION_HINT_KEY, "1");
  } catch {
    // The hint simply comes back next time.
  }
}
