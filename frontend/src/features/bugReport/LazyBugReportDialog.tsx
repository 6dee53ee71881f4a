import { lazy, Suspense, useState } from "react";
import type { BugReportDialogProps } from "./BugReportDialog";

const BugReportDialog = lazy(() => import("./BugReportDialog").then((m) => ({ default: m.BugReportDialog })));

/**
 * The bug report dialog as its openers use it: its code is fetched at the first opening,
 * not with the start-up script. Once opened it stays mounted, as the dialog expects, so a
 * report still being sent after it is closed finishes its course.
 */
export function LazyBugReportDialog(props: BugReportDialogProps) {
  const [wanted, setWanted] = useState(props.open);
  if (props.open && !wanted) setWanted(true);
  if (!wanted) return null;
  return (
    <Suspense fallback={null}>
      <BugReportDialog {...props} />
    </Suspense>
  );
}
