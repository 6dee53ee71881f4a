import { NotBuiltYet } from "../NotBuiltYet";

export function AccountPage() {
  return <NotBuiltYet name="Account" />;
}
