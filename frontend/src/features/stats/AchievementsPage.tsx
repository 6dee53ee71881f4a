import { NotBuiltYet } from "../NotBuiltYet";

export function AchievementsPage() {
  return <NotBuiltYet name="Achievements" />;
}
