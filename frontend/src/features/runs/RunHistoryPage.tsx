import { NotBuiltYet } from "../NotBuiltYet";

export function RunHistoryPage() {
  return <NotBuiltYet name="Run history" />;
}
