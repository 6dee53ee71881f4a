export { RunHistoryPage } from "./RunHistoryPage";
export { RunList, type RunListProps } from "./RunList";
export { ColumnPicker } from "./ColumnPicker";
export { SortableHeader } from "./SortableHeader";
export { EncounterTypeIcon } from "./EncounterTypeIcon";
export { RUN_TABLE_COLUMNS, RESULT_SORT_ORDER, relativeAge, sortRuns, type SortField, type SortState } from "./runTable";
export { readRunsPage, type FilterOptions, type RunsPage } from "./runsPage";
export * from "./filters";
