# Draws a shapefile of ready-made sector wedges with the desktop GIS's renderer, offscreen, over
# the layer's full extent into a PNG of the given size: the yardstick of bench/cells-against-gis.
#   python3 draw_wedges.py WEDGES.shp OUT.png WIDTH HEIGHT
import sys

from qgis.core import (QgsApplication, QgsFillSymbol, QgsMapRendererParallelJob, QgsMapSettings,
                       QgsSingleSymbolRenderer, QgsVectorLayer)
from qgis.PyQt.QtCore import QSize
from qgis.PyQt.QtGui import QColor


def draw(path, out, width, height):
    layer = QgsVectorLayer(path, "cells", "ogr")
    if not layer.isValid():
        print("the layer %s does not open" % path, file=sys.stderr)
        return 1
    # A filled wedge with a thin outline, as the map window draws a cell.
    symbol = QgsFillSymbol.createSimple({"color": "0,160,0", "outline_color": "0,0,0", "outline_width": "0.1"})
    layer.setRenderer(QgsSingleSymbolRenderer(symbol))
    settings = QgsMapSettings()
    settings.setLayers([layer])
    settings.setBackgroundColor(QColor(255, 255, 255))
    settings.setOutputSize(QSize(width, height))
    settings.setDestinationCrs(layer.crs())
    settings.setExtent(layer.extent())
    job = QgsMapRendererParallelJob(settings)
    job.start()
    job.waitForFinished()
    return 0 if job.renderedImage().save(out, "PNG") else 1


if __name__ == "__main__":
    app = QgsApplication([], False)
    app.initQgis()
    status = draw(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    # The layer and the job are gone before the providers are unloaded.
    app.exitQgis()
    sys.exit(status)
