import { NotBuiltYet } from "../NotBuiltYet";

export function GlobalStatsPage() {
  return <NotBuiltYet name="Global statistics" />;
}
