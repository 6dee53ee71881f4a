import { SearchBox, ToggleChip } from "../../../../ui";

/** A table's search box with one on/off filter beside it; the filter's label never breaks, so the chip keeps its shape. */
export function SearchAndToggle({
  query,
  onQuery,
  placeholder,
  toggled,
  onToggle,
  toggleLabel,
}: {
  query: string;
  onQuery: (query: string) => void;
  placeholder: string;
  toggled: boolean;
  onToggle: (on: boolean) => void;
  toggleLabel: string;
}) {
  return (
    <>
      <SearchBox value={query} onChange={onQuery} placeholder={placeholder} />
      <ToggleChip active={toggled} onChange={onToggle}>
        <span className="whitespace-nowrap">{toggleLabel}</span>
      </ToggleChip>
    </>
  );
}
