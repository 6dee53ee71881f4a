import { NotBuiltYet } from "../NotBuiltYet";

export function CharacterStatsPage() {
  return <NotBuiltYet name="Character statistics" />;
}
