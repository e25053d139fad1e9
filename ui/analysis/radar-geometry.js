// Numbers of the five-axis radar: a 340 x 310 drawing centred on (170, 155),
// outer radius 90, first axis straight up and the others clockwise (SVG y
// grows downwards, so increasing angles turn clockwise). Coordinates are
// written with one decimal.

export const RADAR = {
  width: 340,
  height: 310,
  viewBox: '0 0 340 310',
  cx: 170,
  cy: 155,
  radius: 90,
  rings: [25, 50, 75, 100],
  numberedRings: [25, 50, 75],
  labelDistance: 30, // beyond the outer ring
  ringNumberLift: 3, // above the top vertex
  labelLift: 5, // axis name above the anchor point
  valueDrop: 9, // value below the anchor point
  dotRadius: 4.5,
};

const AXIS_COUNT = 5;
const coord = (n) => n.toFixed(1);

/** Angle of axis i: 2πi/5 − π/2. */
export function axisAngle(i) {
  return (2 * Math.PI * i) / AXIS_COUNT - Math.PI / 2;
}

function pointAt(i, distance) {
  const a = axisAngle(i);
  return { x: RADAR.cx + distance * Math.cos(a), y: RADAR.cy + distance * Math.sin(a) };
}

const asPoints = (pts) => pts.map((p) => `${coord(p.x)},${coord(p.y)}`).join(' ');
const axisIndexes = () => Array.from({ length: AXIS_COUNT }, (_, i) => i);

/** "start", "end" or "middle" from the cosine of the axis angle. */
export function labelAnchor(i) {
  const c = Math.cos(axisAngle(i));
  if (c < -0.1) return 'end';
  if (c > 0.1) return 'start';
  return 'middle';
}

/**
 * Everything drawRadar places, for the first five axes ({label, value 0-100, color}):
 * rings (pentagon points, number position), spokes, the data polygon, dots and labels.
 */
export function radarGeometry(axes) {
  const five = axes.slice(0, AXIS_COUNT);
  const rings = RADAR.rings.map((pct) => {
    const r = (RADAR.radius * pct) / 100;
    const numbered = RADAR.numberedRings.includes(pct);
    return {
      pct,
      points: asPoints(axisIndexes().map((i) => pointAt(i, r))),
      number: numbered ? { x: coord(RADAR.cx), y: coord(RADAR.cy - r - RADAR.ringNumberLift), text: String(pct) } : null,
    };
  });
  const spokes = axisIndexes().map((i) => {
    const p = pointAt(i, RADAR.radius);
    return { x1: coord(RADAR.cx), y1: coord(RADAR.cy), x2: coord(p.x), y2: coord(p.y) };
  });
  const dataPoints = five.map((a, i) => pointAt(i, (a.value / 100) * RADAR.radius));
  const dots = dataPoints.map((p, i) => ({ cx: coord(p.x), cy: coord(p.y), r: RADAR.dotRadius, color: five[i].color }));
  const labels = five.map((a, i) => {
    const p = pointAt(i, RADAR.radius + RADAR.labelDistance);
    return {
      x: coord(p.x),
      anchor: labelAnchor(i),
      labelY: coord(p.y - RADAR.labelLift),
      valueY: coord(p.y + RADAR.valueDrop),
      label: a.label,
      valueText: `${a.value}%`,
      color: a.color,
    };
  });
  return { rings, spokes, polygon: asPoints(dataPoints), dots, labels };
}
