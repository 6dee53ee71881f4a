/** Stands in for a page whose own work is still to come. */
export function NotBuiltYet({ name }: { name: string }) {
  return (
    <div className="rounded-lg border border-dashed border-gray-700 p-6 text-sm text-gray-500" data-testid="page-placeholder">
      <span className="font-medium text-gray-300">{name}</span>: not built yet.
    </div>
  );
}
