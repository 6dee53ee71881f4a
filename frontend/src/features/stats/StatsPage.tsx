import { NotBuiltYet } from "../NotBuiltYet";

export function StatsPage() {
  return <NotBuiltYet name="My statistics" />;
}
