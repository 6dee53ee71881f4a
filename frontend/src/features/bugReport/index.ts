export { type BugReportDialogProps } from "./BugReportDialog";
export { LazyBugReportDialog } from "./LazyBugReportDialog";
export {
  BUG_REPORT_TYPES,
  DEFAULT_BUG_REPORT_TYPE,
  MAX_SCREENSHOT_BYTES,
  REPORT_BUG_FUNCTION,
  type BugReportStatus,
  type BugReportType,
} from "./bugReport";
