import { NotBuiltYet } from "../NotBuiltYet";

export function RunDetailPage() {
  return <NotBuiltYet name="Run detail" />;
}
