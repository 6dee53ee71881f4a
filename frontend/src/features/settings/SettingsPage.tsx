import { NotBuiltYet } from "../NotBuiltYet";

export function SettingsPage() {
  return <NotBuiltYet name="Settings" />;
}
