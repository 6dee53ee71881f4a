import { NotBuiltYet } from "../NotBuiltYet";

export function PrivacyPage() {
  return <NotBuiltYet name="Privacy policy" />;
}
