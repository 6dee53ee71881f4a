import { useState } from "react";
import { cardImageUrl } from "../../gameData";

const ART = { x: 30, y: 72, width: 190, height: 140 };
const PANEL = { x: 5, y: 5, width: 240, height: 340 };

/** The outline of the art window: a shield for attacks, an arch for powers, a rounded box otherwise. */
interface Paint {
  fill?: string;
  stroke?: string;
  strokeWidth?: number;
  strokeOpacity?: number;
}

function ArtShape({ cardType, ...props }: { cardType: string | null } & Paint) {
  if (cardType === "attack") return <polygon points="30,72 220,72 220,185 125,212 30,185" {...props} />;
  if (cardType === "power") return <path d="M30,72 H220 V170 Q220,212 125,212 Q30,212 30,170 Z" {...props} />;
  return <rect x={ART.x} y={ART.y} width={ART.width} height={ART.height} rx={10} {...props} />;
}

export interface CardArtProps {
  id: string;
  cardId: string;
  typeVariant: string | null;
  type: string | null;
  typeColor: string;
  fullArt: boolean;
}

/** The card's picture in its window, or a dark area when there is none or it fails to load. */
export function CardArt({ id, cardId, typeVariant, type, typeColor, fullArt }: CardArtProps) {
  const url = cardImageUrl(cardId, typeVariant);
  const [failedUrl, setFailedUrl] = useState<string | null>(null);
  const src = url && url !== failedUrl ? url : null;
  const area = fullArt ? PANEL : ART;
  const clip = `${id}-art-clip`;
  const vignette = `${id}-vignette`;
  const shade = `${id}-shade`;
  return (
    <g>
      <defs>
        <clipPath id={clip}>
          {fullArt ? <rect x={PANEL.x} y={PANEL.y} width={PANEL.width} height={PANEL.height} rx={12} /> : <ArtShape cardType={type} />}
        </clipPath>
        <radialGradient id={vignette} cx="50%" cy="45%" r="70%">
          <stop offset="60%" stopColor="#000" stopOpacity={0} />
          <stop offset="100%" stopColor="#000" stopOpacity={0.55} />
        </radialGradient>
        <linearGradient id={shade} x1="0" y1="0" x2="0" y2="1">
          <stop offset="45%" stopColor="#000" stopOpacity={0} />
          <stop offset="100%" stopColor="#000" stopOpacity={0.85} />
        </linearGradient>
      </defs>
      <g clipPath={`url(#${clip})`}>
        <rect {...area} fill="#1f2937" data-testid={src ? undefined : "card-art-missing"} />
        {src && (
          <image
            href={src}
            {...area}
            preserveAspectRatio="xMidYMid slice"
            onError={() => setFailedUrl(src)}
            data-testid="card-art"
          />
        )}
        <rect {...area} fill={`url(#${fullArt ? shade : vignette})`} />
      </g>
      {!fullArt && <ArtShape cardType={type} fill="none" stroke={typeColor} strokeWidth={1} strokeOpacity={0.7} />}
    </g>
  );
}
