# Lists the shipped assets once all of them are baked (docs/updates.md).

# Raise this to publish an update. It is no cache setting because it must travel with the sources:
# a build that has the assets of an update must not count as older than it.
set(ASSET_VERSION 1)
set(VESK_UPDATE_ADDRESS "" CACHE STRING "Where updates are published; empty for the shipped assets")

get_property(shipped GLOBAL PROPERTY VESK_SHIPPED)
set(tool ${PROJECT_SOURCE_DIR}/tools/manifest.py)
set(manifests ${ASSETS_DIR}/manifests/project.manifest ${ASSETS_DIR}/manifests/version.manifest)
add_custom_command(OUTPUT ${manifests}
                   COMMAND ${PYTHON} ${tool} write ${ASSETS_DIR} --version=${ASSET_VERSION}
                           --address=${VESK_UPDATE_ADDRESS}
                   DEPENDS ${tool} ${shipped} COMMENT "Writing the manifest" VERBATIM)
vesk_ship(manifest ${manifests})
